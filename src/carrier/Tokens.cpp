#include "carrier/Tokens.h"

#include <algorithm>
#include <array>

namespace tessel::carrier {

namespace {

// Asked of nearly every byte, so a table.
bool IsIdentifierByte(unsigned char c) {
    static constexpr auto kTable = [] {
        std::array<bool, 256> table{};
        for (int b = 0; b < 256; ++b)
            table[static_cast<size_t>(b)] = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
                                            (b >= '0' && b <= '9') || b == '_' || b == '$' || b >= 0x80;
        return table;
    }();
    return kTable[c];
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Longest first, so the first match is the token.
constexpr std::array<std::string_view, 27> kLongPunctuators = {
    "<<=", ">>=", "<=>", "...", "->*", "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=",
    "&&",  "||",  "+=",  "-=",  "*=",  "/=", "%=", "&=", "|=", "^=", "::", ".*", "##"};

class Lexer {
public:
    explicit Lexer(std::string_view text) { out_.text = text; }

    Tokens Run() {
        out_.list.reserve(out_.text.size() / 4);
        bool lineStart = true;
        while (ok_ && p_ < Size()) {
            const char c = At(p_);
            if (c == '\n') lineStart = true;
            if (IsSpace(c)) {
                ++p_;
            } else if (c == '/' && At(p_ + 1) == '/') {
                LineComment();
            } else if (c == '/' && At(p_ + 1) == '*') {
                BlockComment();
            } else if (c == '#' && lineStart) {
                Directive();
            } else {
                lineStart = false;
                NextToken();
            }
        }
        out_.complete = ok_ && PairBrackets();
        return std::move(out_);
    }

private:
    int32_t Size() const { return static_cast<int32_t>(out_.text.size()); }
    char At(int32_t i) const { return i < Size() ? out_.text[static_cast<size_t>(i)] : '\0'; }

    // A backslash at a line's end joins the next line to it.
    bool SplicesAt(int32_t i) const {
        return At(i) == '\\' && (At(i + 1) == '\n' || (At(i + 1) == '\r' && At(i + 2) == '\n'));
    }

    void LineComment() {
        while (p_ < Size() && At(p_) != '\n') p_ += SplicesAt(p_) ? 2 : 1;
    }

    void BlockComment() {
        const int32_t close = static_cast<int32_t>(out_.text.find("*/", static_cast<size_t>(p_ + 2)));
        if (close < 0) {
            ok_ = false;
            return;
        }
        p_ = close + 2;
    }

    void Directive() {
        out_.directives.push_back(p_);
        const int32_t start = p_;
        while (p_ < Size() && At(p_) != '\n') {
            if (At(p_) == '/' && At(p_ + 1) == '*') BlockComment();
            else p_ += SplicesAt(p_) ? 2 : 1;
            if (!ok_) return;
        }
        const int32_t end = p_ > start && At(p_ - 1) == '\r' && At(p_) == '\n' ? p_ - 1 : p_;
        out_.directiveEnds.push_back(end);
        const std::string_view line = out_.text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        out_.directiveConditional.push_back(IsConditional(line));
        RecordMacro(line);
    }

    static std::string_view DirectiveWord(std::string_view line) {
        const size_t k = line.find_first_not_of(" \t", 1);
        if (k == std::string_view::npos) return {};
        size_t e = k;
        while (e < line.size() && IsIdentifierByte(static_cast<unsigned char>(line[e]))) ++e;
        return line.substr(k, e - k);
    }

    static bool IsConditional(std::string_view line) {
        const std::string_view word = DirectiveWord(line);
        return word == "if" || word == "ifdef" || word == "ifndef" || word == "elif" || word == "else" ||
               word == "endif" || word == "elifdef" || word == "elifndef";
    }

    void RecordMacro(std::string_view line) {
        size_t k = line.find_first_not_of(" \t", 1);
        if (DirectiveWord(line) != "define") return;
        k = line.find_first_not_of(" \t", k + 6);
        if (k == std::string_view::npos) return;
        size_t e = k;
        while (e < line.size() && IsIdentifierByte(static_cast<unsigned char>(line[e]))) ++e;
        out_.macros.emplace(line.substr(k, e - k));
    }

    void Push(TokenKind kind, int32_t end) {
        out_.list.push_back(Token{kind, p_, end});
        p_ = end;
    }

    void NextToken() {
        const char c = At(p_);
        if (SplicesAt(p_)) {
            ok_ = false;
        } else if (IsDigit(c) || (c == '.' && IsDigit(At(p_ + 1)))) {
            Number();
        } else if (IsIdentifierByte(static_cast<unsigned char>(c))) {
            Word();
        } else if (c == '"' || c == '\'') {
            Literal(p_);
        } else {
            Punctuator();
        }
    }

    void Number() {
        int32_t e = p_ + 1;
        while (true) {
            const char d = At(e);
            if ((d == '+' || d == '-') && std::string_view("eEpP").find(At(e - 1)) != std::string_view::npos)
                ++e;
            else if (IsIdentifierByte(static_cast<unsigned char>(d)) || d == '.')
                ++e;
            else if (d == '\'' && IsIdentifierByte(static_cast<unsigned char>(At(e + 1))))
                e += 2;  // a digit separator
            else
                break;
        }
        Push(TokenKind::Number, e);
    }

    // A word, or the prefix of a literal (L"", u8'', ...).
    void Word() {
        int32_t e = p_;
        while (IsIdentifierByte(static_cast<unsigned char>(At(e)))) ++e;
        const std::string_view word = out_.text.substr(static_cast<size_t>(p_), static_cast<size_t>(e - p_));
        const bool prefix = word == "L" || word == "u" || word == "U" || word == "u8";
        if (At(e) == '"' && (word.back() == 'R')) {
            ok_ = false;  // raw strings are not followed
        } else if ((At(e) == '"' || At(e) == '\'') && prefix) {
            Literal(e);
        } else {
            Push(TokenKind::Identifier, e);
        }
    }

    void Literal(int32_t quoteAt) {
        const char quote = At(quoteAt);
        int32_t e = quoteAt + 1;
        while (e < Size() && At(e) != quote && At(e) != '\n') e += At(e) == '\\' ? 2 : 1;
        if (At(e) != quote) {
            ok_ = false;
            return;
        }
        Push(TokenKind::Literal, e + 1);
    }

    void Punctuator() {
        const std::string_view rest = out_.text.substr(static_cast<size_t>(p_));
        // Most signs begin no longer one; they need no search.
        if (std::string_view("<>.-+&|=!*/%^:#").find(rest[0]) == std::string_view::npos)
            return Push(TokenKind::Punctuator, p_ + 1);
        for (const std::string_view sign : kLongPunctuators)
            if (sign[0] == rest[0] && rest.substr(0, sign.size()) == sign) return Push(TokenKind::Punctuator, p_ + static_cast<int32_t>(sign.size()));
        Push(TokenKind::Punctuator, p_ + 1);
    }

    bool PairBrackets() {
        out_.partner.assign(out_.list.size(), -1);
        std::vector<int32_t> open;
        for (int32_t i = 0; i < out_.Size(); ++i) {
            const std::string_view t = out_.Text(i);
            if (t.size() != 1) continue;
            if (t[0] == '(' || t[0] == '[' || t[0] == '{') {
                open.push_back(i);
            } else if (t[0] == ')' || t[0] == ']' || t[0] == '}') {
                if (open.empty() || !Closes(out_.Text(open.back()), t)) return false;
                out_.partner[static_cast<size_t>(i)] = open.back();
                out_.partner[static_cast<size_t>(open.back())] = i;
                open.pop_back();
            }
        }
        return open.empty();
    }

    static bool Closes(std::string_view open, std::string_view close) {
        return (open == "(" && close == ")") || (open == "[" && close == "]") || (open == "{" && close == "}");
    }

    Tokens out_;
    int32_t p_ = 0;
    bool ok_ = true;
};

}  // namespace

bool Tokens::DirectiveBetween(int32_t from, int32_t to) const {
    const auto first = std::lower_bound(directives.begin(), directives.end(), from);
    return first != directives.end() && *first < to;
}

Tokens Tokenize(std::string_view text) { return Lexer(text).Run(); }

}  // namespace tessel::carrier
