#include "prep/Lexer.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace tessel {

namespace {

// Asked of nearly every byte, so a table.
bool IsIdentifierByte(char c) {
    static constexpr auto kTable = [] {
        std::array<bool, 256> table{};
        for (int b = 0; b < 256; ++b)
            table[static_cast<size_t>(b)] = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
                                            (b >= '0' && b <= '9') || b == '_' || b == '$' || b >= 0x80;
        return table;
    }();
    return kTable[static_cast<unsigned char>(c)];
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a byte may begin in code; asked of nearly every byte, so a table.
enum class ByteClass : uint8_t { Sign, Blank, LineEnd, Word, Digit, Quote, Slash, Hash, Backslash, Dot, Percent };
ByteClass ClassOf(char c) {
    static constexpr auto kTable = [] {
        std::array<ByteClass, 256> table{};
        for (int b = 0; b < 256; ++b) {
            ByteClass k = ByteClass::Sign;
            if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_' || b == '$' || b >= 0x80) k = ByteClass::Word;
            if (b >= '0' && b <= '9') k = ByteClass::Digit;
            if (b == ' ' || b == '\t' || b == '\v' || b == '\f') k = ByteClass::Blank;
            if (b == '\n' || b == '\r') k = ByteClass::LineEnd;
            if (b == '\'' || b == '"') k = ByteClass::Quote;
            if (b == '/') k = ByteClass::Slash;
            if (b == '#') k = ByteClass::Hash;
            if (b == '\\') k = ByteClass::Backslash;
            if (b == '.') k = ByteClass::Dot;
            if (b == '%') k = ByteClass::Percent;
            table[static_cast<size_t>(b)] = k;
        }
        return table;
    }();
    return kTable[static_cast<unsigned char>(c)];
}
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool IsExponent(char c) { return c == 'e' || c == 'E' || c == 'p' || c == 'P'; }
bool IsTrigraphLast(char c) { return std::string_view("=/'()!<>-").find(c) != std::string_view::npos; }

bool IsEncodingPrefix(std::string_view word) { return word == "L" || word == "u" || word == "U" || word == "u8"; }
bool IsRawPrefix(std::string_view word) {
    return word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
}
// The names after '#' whose directive takes a header name.
bool TakesHeaderName(std::string_view name) {
    return name == "include" || name == "include_next" || name == "import";
}
// A prefix test, so that a misspelt or unknown conditional is taken as one.
bool IsConditionalName(std::string_view name) {
    return name.starts_with("if") || name.starts_with("elif") || name.starts_with("else") ||
           name.starts_with("endif");
}

// The length of the longest sign that the characters a, b, c begin.
int32_t SignLength(char a, char b, char c) {
    switch (a) {
        case '<':
            if (b == '<') return c == '=' ? 3 : 2;
            if (b == '=') return c == '>' ? 3 : 2;
            return 1;
        case '>':
            if (b == '>') return c == '=' ? 3 : 2;
            return b == '=' ? 2 : 1;
        case '.':
            if (b == '.' && c == '.') return 3;
            return b == '*' ? 2 : 1;
        case '-':
            if (b == '>') return c == '*' ? 3 : 2;
            return b == '-' || b == '=' ? 2 : 1;
        case '+':
        case '&':
        case '|':
            return b == a || b == '=' ? 2 : 1;
        case '=':
        case '!':
        case '*':
        case '/':
        case '%':
        case '^':
            return b == '=' ? 2 : 1;
        case ':':
        case '#':
            return b == a ? 2 : 1;
        default:
            return 1;
    }
}
bool BeginsLongerSign(char c) { return SignLength(c, '=', '=') > 1 || c == '.' || c == ':' || c == '#'; }

// A raw string's delimiter holds at most 16 bytes, none of them these.
constexpr int32_t kMaxRawDelimiter = 16;
bool IsRawDelimiterByte(char c) {
    return !IsBlank(c) && !IsLineEnd(c) && c != '(' && c != ')' && c != '\\' && c != '"';
}

class SourceReader {
public:
    SourceReader(std::string_view text, bool withTokens)
        : text_(text), n_(static_cast<int32_t>(text.size())), withTokens_(withTokens) {}

    LexedSource Run() {
        if (withTokens_) out_.tokens.reserve(text_.size() / 4);
        int32_t p = 0;
        while (p < n_) p = Directive(ScanCode(p));
        return std::move(out_);
    }

private:
    char At(int32_t i) const { return i >= 0 && i < n_ ? text_[static_cast<size_t>(i)] : '\0'; }

    // The length of the splice (backslash and line end) at i, or 0.
    int32_t SpliceLength(int32_t i) const {
        if (At(i) != '\\') return 0;
        if (At(i + 1) == '\n') return 2;
        if (At(i + 1) == '\r') return At(i + 2) == '\n' ? 3 : 2;
        return 0;
    }

    // "??/" and a line end: a splice where trigraphs are on, and not where
    // they are off.
    bool TrigraphSpliceAt(int32_t i) const {
        return At(i) == '?' && At(i + 1) == '?' && At(i + 2) == '/' && IsLineEnd(At(i + 3));
    }

    // i, or the position after the splices that begin there.
    int32_t SkipSplices(int32_t i) {
        while (true) {
            const char c = At(i);
            if (c != '\\' && c != '?') return i;
            if (const int32_t length = SpliceLength(i)) {
                i += length;
                lastSpliceEnd_ = i;
                continue;
            }
            if (TrigraphSpliceAt(i)) out_.uncertain = true;
            return i;
        }
    }

    // Where the character after the one at i begins, once splices are joined.
    int32_t Next(int32_t i) { return SkipSplices(i + 1); }

    void Push(TokenKind kind, int32_t begin, int32_t end) {
        if (withTokens_ && !inDirective_) out_.tokens.push_back(Token{kind, begin, end});
    }
    // A directive is hidden whole, so nothing inside it is hidden apart.
    void Hide(int32_t begin, int32_t end) {
        if (!inDirective_ && begin < end) out_.hidden.push_back(Span{begin, end});
    }

    // Reads code from p to the next directive ('#' outside a literal or
    // comment) or the end of the text; returns where it stopped.
    int32_t ScanCode(int32_t p) {
        while (p < n_) {
            // The common classes first, in the order of their frequency.
            const ByteClass k = ClassOf(text_[static_cast<size_t>(p)]);
            if (k == ByteClass::Blank) {
                p = BlanksEnd(p + 1);
            } else if (k == ByteClass::Word) {
                lineStart_ = false;
                p = Word(p);
            } else if (k == ByteClass::LineEnd) {
                lineStart_ = true;
                p = BlanksEnd(p + 1);
            } else if (k == ByteClass::Hash || (k == ByteClass::Percent && lineStart_ && At(Next(p)) == ':')) {
                return p;
            } else if (k == ByteClass::Backslash && SpliceLength(p) > 0) {
                p = Hidden(p, SkipSplices(p));
            } else if (k == ByteClass::Slash && At(Next(p)) == '/') {
                p = Hidden(p, LineCommentEnd(p));
            } else if (k == ByteClass::Slash && At(Next(p)) == '*') {
                p = Hidden(p, BlockCommentEnd(p));
            } else {
                lineStart_ = false;
                p = CodeToken(p);
            }
        }
        return p;
    }

    // Indentation comes in runs; a loop of its own passes them at once.
    int32_t BlanksEnd(int32_t p) const {
        while (p < n_ && IsBlank(text_[static_cast<size_t>(p)])) ++p;
        return p;
    }

    int32_t Hidden(int32_t begin, int32_t end) {
        Hide(begin, end);
        return end;
    }

    // The line end that ends the comment stays outside it; a splice before
    // a line end carries the comment onto the next line.
    int32_t LineCommentEnd(int32_t p) {
        int32_t q = Next(p) + 1;
        while (true) {
            while (q < n_ && !IsLineEnd(text_[static_cast<size_t>(q)])) ++q;
            if (q >= n_) return n_;
            if (const int32_t length = SpliceLength(q - 1)) {
                q += length - 1;
                continue;
            }
            if (TrigraphSpliceAt(q - 3)) out_.uncertain = true;
            return q;
        }
    }

    int32_t BlockCommentEnd(int32_t p) {
        int32_t q = Next(p) + 1;
        while (true) {
            const size_t star = text_.find('*', static_cast<size_t>(q));
            if (star == std::string_view::npos) {
                out_.unclosed = true;
                out_.hidesEnd = true;
                return n_;
            }
            const int32_t after = Next(static_cast<int32_t>(star));
            if (after < n_ && text_[static_cast<size_t>(after)] == '/') return after + 1;
            q = static_cast<int32_t>(star) + 1;
        }
    }

    int32_t CodeToken(int32_t p) {
        switch (ClassOf(text_[static_cast<size_t>(p)])) {
            case ByteClass::Digit:
                return Number(p);
            case ByteClass::Dot:
                return IsDigit(At(Next(p))) ? Number(p) : Punctuator(p);
            case ByteClass::Word:
                return Word(p);
            case ByteClass::Quote:
                return Literal(p, p);
            default:
                return Punctuator(p);
        }
    }

    // A pp-number: digits, letters, '.', an exponent's sign, and a digit
    // separator before a digit or letter. The parser of the masked text sees
    // only the part before the first separator.
    int32_t Number(int32_t p) {
        int32_t taken = 1;
        int32_t last = p;
        int32_t separator = -1;
        for (int32_t q = Next(p); q < n_; q = Next(q)) {
            const char c = text_[static_cast<size_t>(q)];
            if (c == '\'') {
                const int32_t r = Next(q);
                if (!IsIdentifierByte(At(r)) || r >= n_) break;
                if (separator < 0) separator = q;
                ++taken;
                q = r;
            } else if (!IsIdentifierByte(c) && c != '.' &&
                       !((c == '+' || c == '-') && IsExponent(text_[static_cast<size_t>(last)]))) {
                break;
            }
            ++taken;
            last = q;
        }
        const int32_t end = last + 1;
        if (end - p != taken) out_.uncertain = true;  // a splice inside the number
        if (separator >= 0) Hide(separator, end);
        Push(TokenKind::Number, p, end);
        return end;
    }

    // The end of the identifier bytes from p on.
    int32_t WordEnd(int32_t p) {
        int32_t q = p;
        while (true) {
            while (q < n_ && IsIdentifierByte(text_[static_cast<size_t>(q)])) ++q;
            const int32_t after = SkipSplices(q);
            if (after == q || !IsIdentifierByte(At(after)) || after >= n_) return q;
            out_.uncertain = true;  // a splice inside a word
            Hide(q, after);
            q = after;
        }
    }

    // A word, or the prefix of a literal (L"", u8'', R"x()x", ...).
    int32_t Word(int32_t p) {
        int32_t q = p + 1;
        while (q < n_ && IsIdentifierByte(text_[static_cast<size_t>(q)])) ++q;
        // Only a quote, a splice or a trigraph after it asks for more.
        const char next = At(q);
        if (next != '"' && next != '\'' && next != '\\' && next != '?') {
            Push(TokenKind::Identifier, p, q);
            return q;
        }
        const int32_t end = WordEnd(q);
        const int32_t quote = SkipSplices(end);
        const char mark = At(quote);
        if (mark == '"' || mark == '\'') {
            const std::string_view word = text_.substr(static_cast<size_t>(p), static_cast<size_t>(end - p));
            const bool raw = mark == '"' && IsRawPrefix(word);
            if (raw || IsEncodingPrefix(word)) {
                if (quote != end) out_.uncertain = true;  // a splice between prefix and quote
                return raw ? RawString(p, quote) : Literal(p, quote);
            }
        }
        Push(TokenKind::Identifier, p, end);
        return end;
    }

    // The closing quote of the literal that opens at quote, or the line end
    // (or the end of the text) where it stops unclosed.
    int32_t QuotedEnd(int32_t quote, bool& closed) {
        const char mark = text_[static_cast<size_t>(quote)];
        int32_t q = quote + 1;
        while (q < n_) {
            const char c = text_[static_cast<size_t>(q)];
            if (c == mark) {
                closed = true;
                return q;
            }
            if (IsLineEnd(c)) break;
            if (c == '\\') {
                if (const int32_t length = SpliceLength(q)) {
                    q += length;
                    continue;
                }
                q = SkipSplices(q + 1);  // the escaped byte
                if (q < n_ && !IsLineEnd(text_[static_cast<size_t>(q)])) ++q;
                continue;
            }
            // "??/" is a backslash where trigraphs are on: it may escape the quote.
            if (c == '?' && At(q + 1) == '?' && At(q + 2) == '/') out_.uncertain = true;
            ++q;
        }
        closed = false;
        return q;
    }

    // A character or string literal from begin (its prefix) with its opening
    // quote at quote. Unclosed, it ends at its line's end.
    int32_t Literal(int32_t begin, int32_t quote) {
        bool closed = false;
        const int32_t close = QuotedEnd(quote, closed);
        if (!closed && !inDirective_) out_.unclosed = true;
        Hide(quote + 1, close);
        const int32_t end = closed ? close + 1 : close;
        Push(TokenKind::Literal, begin, end);
        return end;
    }

    // C++ reads R"x( ... )x" as one literal; C reads the prefix as a word and
    // a string from the quote. Where the two end apart, the file is uncertain.
    int32_t RawString(int32_t begin, int32_t quote) {
        int32_t open = quote + 1;
        while (open < n_ && open - quote - 1 <= kMaxRawDelimiter && IsRawDelimiterByte(text_[static_cast<size_t>(open)]))
            ++open;
        if (At(open) != '(' || open >= n_ || open - quote - 1 > kMaxRawDelimiter) return AsCWordAndString(begin, quote);
        std::string closer = ")";
        closer += text_.substr(static_cast<size_t>(quote + 1), static_cast<size_t>(open - quote - 1));
        closer += '"';
        const size_t found = text_.find(closer, static_cast<size_t>(open + 1));
        if (found == std::string_view::npos) {
            out_.uncertain = true;
            return AsCWordAndString(begin, quote);
        }
        const int32_t end = static_cast<int32_t>(found + closer.size());
        bool closed = false;
        if (QuotedEnd(quote, closed) + 1 != end || !closed) out_.uncertain = true;
        Hide(quote + 1, end - 1);
        Push(TokenKind::Literal, begin, end);
        return end;
    }

    int32_t AsCWordAndString(int32_t begin, int32_t quote) {
        Push(TokenKind::Identifier, begin, quote);
        return Literal(quote, quote);
    }

    int32_t Punctuator(int32_t p) {
        const char c = text_[static_cast<size_t>(p)];
        if (c == '?' && At(p + 1) == '?' && IsTrigraphLast(At(p + 2))) out_.uncertain = true;
        int32_t end = p + 1;
        if (BeginsLongerSign(c)) {
            const int32_t second = Next(p);
            const int32_t third = Next(second);
            const int32_t length = SignLength(c, At(second), At(third));
            end = (length == 1 ? p : length == 2 ? second : third) + 1;
            if (end - p != length) out_.uncertain = true;  // a splice inside the sign
        }
        Push(TokenKind::Punctuator, p, end);
        return end;
    }

    // Blanks, block comments and splices within one line.
    int32_t SkipInLine(int32_t q) {
        while (q < n_) {
            q = SkipSplices(q);
            if (IsBlank(At(q)) && q < n_) ++q;
            else if (At(q) == '/' && At(Next(q)) == '*') q = BlockCommentEnd(q);
            else return q;
        }
        return q;
    }

    // The identifier at q read across splices; q moves past it.
    std::string ReadName(int32_t& q) {
        std::string name;
        while (q < n_ && IsIdentifierByte(text_[static_cast<size_t>(q)])) {
            name += text_[static_cast<size_t>(q)];
            q = Next(q);
        }
        return name;
    }

    // <...> or "..." after #include: no escapes inside.
    int32_t HeaderNameEnd(int32_t q) {
        const char open = At(q);
        if (open != '<' && open != '"') return q;
        const char close = open == '<' ? '>' : '"';
        int32_t k = q + 1;
        while (k < n_ && text_[static_cast<size_t>(k)] != close && !IsLineEnd(text_[static_cast<size_t>(k)])) ++k;
        return At(k) == close && k < n_ ? k + 1 : k;
    }

    // A directive runs from its '#' to the first line end that no splice
    // joins to the next line; comments and literals inside it are read as in
    // code, so a block comment may carry it over line ends. A '#' that does
    // not begin a line is read the same way.
    int32_t Directive(int32_t p) {
        if (p >= n_) return p;
        inDirective_ = true;
        int32_t q = SkipInLine(text_[static_cast<size_t>(p)] == '#' ? p + 1 : Next(p) + 1);
        const std::string name = ReadName(q);
        const bool conditional = IsConditionalName(name);
        if (name == "define" && withTokens_) {
            q = SkipInLine(q);
            out_.macros.push_back(ReadName(q));
        } else if (TakesHeaderName(name)) {
            q = HeaderNameEnd(SkipInLine(q));
        }
        const int32_t end = DirectiveEnd(q);
        inDirective_ = false;
        out_.conditional = out_.conditional || conditional;
        out_.directives.push_back(DirectiveSpan{p, end, conditional});
        Hide(p, end);
        // A splice that takes the text's last line end hides the byte after it.
        if (end == n_ && lastSpliceEnd_ == n_) out_.hidesEnd = true;
        lineStart_ = false;
        return end;
    }

    int32_t DirectiveEnd(int32_t q) {
        while (true) {
            q = SkipInLine(q);
            if (q >= n_ || IsLineEnd(text_[static_cast<size_t>(q)])) return q;
            if (text_[static_cast<size_t>(q)] == '/' && At(Next(q)) == '/') return LineCommentEnd(q);
            q = CodeToken(q);
        }
    }

    std::string_view text_;
    int32_t n_;
    bool withTokens_;
    LexedSource out_;
    bool inDirective_ = false;
    bool lineStart_ = true;
    int32_t lastSpliceEnd_ = -1;
};

}  // namespace

LexedSource LexSource(std::string_view text, bool withTokens) {
    if (static_cast<int64_t>(text.size()) > kMaxSourceSize) throw std::length_error("source too large to read");
    return SourceReader(text, withTokens).Run();
}

}  // namespace tessel
