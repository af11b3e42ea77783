#pragma once
// One reading of C and C++ source bytes, the way a compiler's first phases
// read them: line splices, comments, literals with their escapes and
// prefixes, raw strings, pp-numbers with digit separators, and directives.
// The masking and the wide carrier's tokens both come from it, so they never
// disagree about where code is.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// Positions are 32-bit; the masking needs two bytes beyond the source.
constexpr int64_t kMaxSourceSize = std::numeric_limits<int32_t>::max() - 2;

enum class TokenKind : uint8_t { Identifier, Number, Literal, Punctuator };

struct Token {
    TokenKind kind = TokenKind::Punctuator;
    int32_t begin = 0;  // byte offsets in the text, end excluded
    int32_t end = 0;
};

// Bytes [begin, end) that a parser of code must not see.
struct Span {
    int32_t begin = 0;
    int32_t end = 0;
};

struct DirectiveSpan {
    int32_t begin = 0;  // the '#' (or "%:")
    int32_t end = 0;    // just after its last byte; its final line end is not part of it
    bool conditional = false;
};

struct LexedSource {
    // Literal contents, comments, directives, splices between tokens and the
    // tail of a number from its first digit separator: ascending, disjoint.
    std::vector<Span> hidden;
    std::vector<DirectiveSpan> directives;
    std::vector<Token> tokens;        // the code outside directives; only when asked for
    std::vector<std::string> macros;  // the names the file #defines; only with the tokens
    bool conditional = false;  // a conditional directive (#if, #ifdef, ... #endif)
    // Where C and C++, or a lexer with and without trigraphs, would read the
    // bytes differently, or a splice joins the bytes of one token.
    bool uncertain = false;
    bool unclosed = false;  // a block comment, or a literal in code, that is not closed
    bool hidesEnd = false;  // the byte after the text is hidden too
};

// A byte that separates tokens within a line: space, TAB, VT, FF, BEL, BS.
bool IsBlankByte(char c);

// Throws std::length_error beyond kMaxSourceSize.
LexedSource LexSource(std::string_view text, bool withTokens);

}  // namespace tessel
