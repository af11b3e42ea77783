#include "prep/Lexer.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace tessel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a byte may begin in code.
enum class ByteClass : uint8_t {
    Sign, Blank, LineEnd, Word, Digit, Quote, Slash, Hash, Backslash, Dot, Percent, Question, PlusMinus
};
constexpr ByteClass ClassOfByte(int b) {
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_' || b == '$' || b >= 0x80) return ByteClass::Word;
    if (b >= '0' && b <= '9') return ByteClass::Digit;
    switch (b) {
        // BEL and BS as well: a compiler rejects them in code, and the
        // masking blanks them, so the token reading must not see a token
        // there that the parser of the masked text steps over.
        case ' ': case '\t': case '\v': case '\f': case '\a': case '\b': return ByteClass::Blank;
        case '\n': case '\r': return ByteClass::LineEnd;
        case '\'': case '"': return ByteClass::Quote;
        case '/': return ByteClass::Slash;
        case '#': return ByteClass::Hash;
        case '\\': return ByteClass::Backslash;
        case '.': return ByteClass::Dot;
        case '%': return ByteClass::Percent;
        case '?': return ByteClass::Question;
        case '+': case '-': return ByteClass::PlusMinus;
        default: return ByteClass::Sign;
    }
}

// How the masking's quick pass treats a byte: a token never goes on past a
// blank, a line end or a sign other than '+', '-' and '.' (those stand
// inside numbers); only the bytes that may begin a literal, a comment, a
// splice, a trigraph or a directive need the whole reading.
enum class Role : uint8_t { EndsToken, InToken, NeedsReading };
constexpr Role RoleOfClass(ByteClass k) {
    switch (k) {
        case ByteClass::Sign: case ByteClass::Blank: case ByteClass::LineEnd: return Role::EndsToken;
        case ByteClass::Word: case ByteClass::Digit: case ByteClass::Dot: case ByteClass::PlusMinus: return Role::InToken;
        default: return Role::NeedsReading;
    }
}

// Asked of nearly every byte, so tables.
template <typename T, typename Of>
constexpr std::array<T, 256> ByteTable(Of of) {
    std::array<T, 256> table{};
    for (int b = 0; b < 256; ++b) table[static_cast<size_t>(b)] = of(b);
    return table;
}
constexpr auto kClasses = ByteTable<ByteClass>(ClassOfByte);
constexpr auto kRoles = ByteTable<Role>([](int b) { return RoleOfClass(ClassOfByte(b)); });
ByteClass ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }
Role RoleOf(char c) { return kRoles[static_cast<unsigned char>(c)]; }
constexpr auto kIdentifierBytes =
    ByteTable<bool>([](int b) { return ClassOfByte(b) == ByteClass::Word || ClassOfByte(b) == ByteClass::Digit; });
bool IsIdentifierByte(char c) { return kIdentifierBytes[static_cast<unsigned char>(c)]; }

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
// The bytes a literal's reading must look at: either quote, a line end, an
// escape, and the '?' of a trigraph; every other byte is passed at once.
constexpr auto kLiteralStops = ByteTable<bool>([](int b) {
    return b == '"' || b == '\'' || b == '\n' || b == '\r' || b == '\\' || b == '?';
});
bool StopsLiteral(char c) { return kLiteralStops[static_cast<unsigned char>(c)]; }
bool IsBlank(char c) { return ClassOf(c) == ByteClass::Blank; }
bool IsSpace(char c) { return IsBlank(c) || IsLineEnd(c); }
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

    // A backslash, blanks and a line end: GCC and Clang join the lines, the
    // standard does not.
    bool BlankSpliceAt(int32_t i) const {
        if (At(i) != '\\' || !IsBlank(At(i + 1))) return false;
        int32_t j = i + 1;
        while (IsBlank(At(j))) ++j;
        return IsLineEnd(At(j));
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
            int32_t until = p;  // the whole reading goes on until it has passed this
            if (withTokens_) {
                p = ScanTokens(p);
                until = p;
            } else {
                const QuickPass pass = PassQuickly(p);
                if (pass.stop >= n_) return n_;
                p = pass.tokenStart;
                lineStart_ = pass.lineStart;
                until = pass.stop;
            }
            for (; p <= until && p < n_; p = Step(p))
                if (DirectiveAt(p)) return p;
        }
        return p;
    }

    // With tokens to give, the bytes most code is made of are read in one
    // loop: blanks, line ends, and tokens that begin with a byte that begins
    // no comment, splice, trigraph or directive ('#', "%:"). It stops at the
    // first byte that needs the whole reading.
    int32_t ScanTokens(int32_t p) {
        while (p < n_) {
            const char c = text_[static_cast<size_t>(p)];
            switch (ClassOf(c)) {
                case ByteClass::Blank:
                    p = BlanksEnd(p + 1);
                    break;
                case ByteClass::LineEnd:
                    lineStart_ = true;
                    p = BlanksEnd(p + 1);
                    break;
                case ByteClass::Sign:
                case ByteClass::PlusMinus:
                    lineStart_ = false;
                    p = Sign(c, p);
                    break;
                case ByteClass::Word:
                    lineStart_ = false;
                    p = Word(p);
                    break;
                case ByteClass::Digit:
                case ByteClass::Dot:
                case ByteClass::Quote:
                    lineStart_ = false;
                    p = CodeToken(p);
                    break;
                default:
                    return p;
            }
        }
        return p;
    }

    struct QuickPass {
        int32_t tokenStart;  // where the token that holds stop begins
        int32_t stop;        // the first byte that needs the whole reading, or n
        bool lineStart;      // lineStart_ at tokenStart
    };

    // Without tokens to give, the masking passes words, numbers, blanks and
    // most signs at once; only the token that holds the next byte that needs
    // the whole reading is read again from its start.
    QuickPass PassQuickly(int32_t from) {
        int32_t stop = from;
        while (stop < n_ && RoleOf(text_[static_cast<size_t>(stop)]) != Role::NeedsReading) ++stop;
        int32_t start = stop;
        while (start > from && RoleOf(text_[static_cast<size_t>(start) - 1]) == Role::InToken) --start;
        int32_t k = start;
        while (k > from && IsBlank(text_[static_cast<size_t>(k) - 1])) --k;
        const bool lineStart = k > from ? IsLineEnd(text_[static_cast<size_t>(k) - 1]) : lineStart_;
        return QuickPass{start, stop, lineStart};
    }

    bool DirectiveAt(int32_t p) {
        const char c = text_[static_cast<size_t>(p)];
        return c == '#' || (lineStart_ && c == '%' && At(Next(p)) == ':');
    }

    // One step of the whole reading at p, outside a directive.
    int32_t Step(int32_t p) {
        switch (ClassOf(text_[static_cast<size_t>(p)])) {
            case ByteClass::Blank:
                return BlanksEnd(p + 1);
            case ByteClass::LineEnd:
                lineStart_ = true;
                return BlanksEnd(p + 1);
            case ByteClass::Backslash:
                if (SpliceLength(p) > 0) return Hidden(p, SpliceInCodeEnd(p));
                break;
            case ByteClass::Slash:
                if (At(Next(p)) == '/') return Hidden(p, LineCommentEnd(p));
                if (At(Next(p)) == '*') return Hidden(p, BlockCommentEnd(p));
                break;
            default:
                break;
        }
        lineStart_ = false;
        return CodeToken(p);
    }

    // A compiler may join the bytes on either side of a splice into one
    // token; the parsers here would read two. Unless a blank stands on one
    // side, the file is uncertain.
    int32_t SpliceInCodeEnd(int32_t p) {
        const int32_t end = SkipSplices(p);
        if (p > 0 && !IsSpace(text_[static_cast<size_t>(p) - 1]) && end < n_ && !IsSpace(text_[static_cast<size_t>(end)]))
            out_.uncertain = true;
        return end;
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
            q = LineEndFrom(q);
            if (q >= n_) return n_;
            if (SpliceLength(q - 1) > 0) {
                q = SkipSplices(q - 1);
                continue;
            }
            int32_t k = q - 1;
            while (k > p && IsBlank(text_[static_cast<size_t>(k)])) --k;
            if (TrigraphSpliceAt(q - 3) || BlankSpliceAt(k)) out_.uncertain = true;
            return q;
        }
    }

    // The first line end at or after q, or n: comments are long, so the
    // library's search for each of the two bytes, the second one only as far
    // as the first.
    int32_t LineEndFrom(int32_t q) const {
        const char* from = text_.data() + q;
        const auto rest = static_cast<size_t>(n_ - q);
        const void* newline = std::memchr(from, '\n', rest);
        const size_t until = newline != nullptr ? static_cast<size_t>(static_cast<const char*>(newline) - from) : rest;
        const void* carriage = std::memchr(from, '\r', until);
        return q + static_cast<int32_t>(carriage != nullptr ? static_cast<size_t>(static_cast<const char*>(carriage) - from)
                                                            : until);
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
                return IsDigit(At(p + 1)) ? Number(p) : Punctuator(p);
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
        int32_t q = p + 1;
        int32_t separator = -1;
        while (q < n_) {
            const char c = text_[static_cast<size_t>(q)];
            if (c == '\'' && IsIdentifierByte(At(q + 1)) && q + 1 < n_) {
                if (separator < 0) separator = q;
                q += 2;
            } else if (IsIdentifierByte(c) || c == '.' ||
                       ((c == '+' || c == '-') && IsExponent(text_[static_cast<size_t>(q) - 1]))) {
                ++q;
            } else {
                break;
            }
        }
        if (separator >= 0) Hide(separator, q);
        Push(TokenKind::Number, p, q);
        return q;
    }

    // A word, or the prefix of a literal (L"", u8'', R"x()x", ...); inlined
    // like Sign.
    [[gnu::always_inline]] int32_t Word(int32_t p) {
        int32_t end = p + 1;
        while (end < n_ && IsIdentifierByte(text_[static_cast<size_t>(end)])) ++end;
        const char mark = At(end);
        if (mark == '"' || mark == '\'') {
            const std::string_view word = text_.substr(static_cast<size_t>(p), static_cast<size_t>(end - p));
            if (mark == '"' && IsRawPrefix(word)) return RawString(p, end);
            if (IsEncodingPrefix(word)) return Literal(p, end);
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
            while (q < n_ && !StopsLiteral(text_[static_cast<size_t>(q)])) ++q;
            if (q >= n_) break;
            const char c = text_[static_cast<size_t>(q)];
            if (c == mark) {
                closed = true;
                return q;
            }
            if (IsLineEnd(c)) break;
            if (c == '\\') {
                if (SpliceLength(q) > 0) {
                    q = SkipSplices(q);
                    continue;
                }
                if (BlankSpliceAt(q)) out_.uncertain = true;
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
        // One search that fails already makes the file uncertain; searching
        // again for each later opener would take time the square of the text.
        const size_t found =
            rawUnclosed_ ? std::string_view::npos : text_.find(closer, static_cast<size_t>(open + 1));
        if (found == std::string_view::npos) {
            rawUnclosed_ = true;
            out_.uncertain = true;
            return AsCWordAndString(begin, quote);
        }
        const int32_t end = static_cast<int32_t>(found + closer.size());
        // C's reading never goes past the raw string's closing quote: no
        // backslash can stand before it.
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
        if ((c == '?' && At(p + 1) == '?' && IsTrigraphLast(At(p + 2))) || BlankSpliceAt(p)) out_.uncertain = true;
        // "%:" in code is a '#' after code on its line: see Directive.
        if (c == '%' && At(Next(p)) == ':' && !inDirective_) out_.uncertain = true;
        return Sign(c, p);
    }

    // The sign at p, which begins with c; inlined into the loop that reads
    // most tokens, as nearly every other token is one.
    [[gnu::always_inline]] int32_t Sign(char c, int32_t p) {
        const bool inside = p + 2 < n_;  // then the two bytes after it need no bounds check
        const int32_t length = inside ? SignLength(c, text_[static_cast<size_t>(p) + 1], text_[static_cast<size_t>(p) + 2])
                                      : SignLength(c, At(p + 1), At(p + 2));
        Push(TokenKind::Punctuator, p, p + length);
        return p + length;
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
    // not begin a line is read the same way (and makes the file uncertain).
    int32_t Directive(int32_t p) {
        if (p >= n_) return p;
        // A compiler takes a '#' later on a line for a stray sign; once the
        // items before it move to lines of their own, it begins a line and
        // is a directive: the file reads two ways.
        if (!lineStart_) out_.uncertain = true;
        inDirective_ = true;
        int32_t q = SkipInLine(text_[static_cast<size_t>(p)] == '#' ? p + 1 : Next(p) + 1);
        const std::string name = ReadName(q);
        const bool conditional = IsConditionalName(name);
        if (name == "define" && withTokens_) {
            q = SkipInLine(q);
            std::string macro = ReadName(q);
            if (!macro.empty()) out_.macros.push_back(std::move(macro));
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
    bool rawUnclosed_ = false;
};

}  // namespace

bool IsBlankByte(char c) { return IsBlank(c); }

LexedSource LexSource(std::string_view text, bool withTokens) {
    if (static_cast<int64_t>(text.size()) > kMaxSourceSize) throw std::length_error("source too large to read");
    return SourceReader(text, withTokens).Run();
}

}  // namespace tessel
