/*
 * Cuts source text into lexemes for the parsers, keeping the position and text in the caller's
 * lexeme. ReadWord takes a run of word characters and may come back empty; ReadSign takes one sign
 * or a single word character, so a caller that wants whole words tries ReadWord first. Both pass
 * blanks before reading, and an empty text from ReadSign means the source is used up.
 */
#include "parser/Scanner.h"

#include <algorithm>
#include <array>
#include <utility>
#include <string_view>

namespace tessel {

using namespace std::string_view_literals;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A loop over a short constant set beats a library search on every sign.
bool IsOneOf(char c, std::string_view set) {
    for (const char member : set)
        if (member == c) return true;
    return false;
}

int32_t EndOf(std::string_view source) { return static_cast<int32_t>(source.size()); }

// How many bytes the sign at p takes: one, or a pair that reads as one; 0
// for a backslash before a double quote, which yields no lexeme. Compound
// assignments and comparisons read as a plain "=".
int32_t SignLength(std::string_view source, int32_t p, bool& readsAsAssignment) {
    const auto at = static_cast<size_t>(p);
    const char c = source[at];
    readsAsAssignment = false;
    if (p + 1 >= EndOf(source)) return 1;
    const char d = source[at + 1];
    if ((c == ':' && d == ':') || (c == '=' && d == '=') || (c == '-' && d == '>')) return 2;
    if (c == '\\' && d == '"') return 0;
    if (d == '=' && IsOneOf(c, "!%&*+/<>^|")) {
        readsAsAssignment = true;
        return 2;
    }
    // "&&" and "**" are not paired: ReadPointerPrefix adds one character per sign and would lose a
    // mark of "**p".
    return d == c && IsOneOf(c, "%+/<>|") ? 2 : 1;
}

bool IsHexNumberChar(char c) {
    return IsDigit(c) || IsOneOf(c, "abcdefABCDEFlLuU");
}

bool IsFractionChar(char c) { return IsDigit(c) || IsOneOf(c, "eEfFlL"); }

}  // namespace

// A dot counts, so "a.b" and "1.5" are each one word; bytes from 128 up do not. The unsigned
// argument keeps the index within the table.
bool IsWordChar(unsigned char c) {
    // Looked up for every byte of every word, so a table.
    static constexpr auto kWordChars = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[static_cast<size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                            (c >= '0' && c <= '9') || c == '_' || c == '.';
        return table;
    }();
    return kWordChars[c];
}

// The result is held within 0..size, so the substr in ReadWord cannot start out of range.
int32_t SkipSpaces(std::string_view source, int32_t position) {
    const int32_t end = EndOf(source);
    int32_t p = std::max(position, 0);
    while (p < end && IsBlank(source[static_cast<size_t>(p)])) ++p;
    return std::min(p, end);
}

void ReadWord(std::string_view source, Tlexemma& lexeme) {
    const int32_t p = SkipSpaces(source, lexeme.position);
    int32_t q = p;
    while (q < EndOf(source) && IsWordChar(static_cast<unsigned char>(source[static_cast<size_t>(q)])))
        ++q;
    lexeme.text = source.substr(static_cast<size_t>(p), static_cast<size_t>(q - p));
    lexeme.position = q;
}

// Once ReadSign has taken the a of "abc", this moves the cursor behind c and makes text "c", still
// one character. Blanks are not skipped, so in "a b" the a does not run on into b.
void PassRestOfWord(std::string_view source, Tlexemma& lexeme) {
    if (lexeme.text.size() != 1 || !IsWordChar(static_cast<unsigned char>(lexeme.text[0]))) return;
    int32_t q = lexeme.position;
    while (q < EndOf(source) && IsWordChar(static_cast<unsigned char>(source[static_cast<size_t>(q)]))) ++q;
    if (q == lexeme.position) return;
    lexeme.text = source.substr(static_cast<size_t>(q) - 1, 1);
    lexeme.position = q;
}

void ReadSign(std::string_view source, Tlexemma& lexeme) {
    int32_t p = SkipSpaces(source, lexeme.position);
    while (p < EndOf(source)) {
        bool readsAsAssignment = false;
        const int32_t taken = SignLength(source, p, readsAsAssignment);
        if (taken > 0) {
            lexeme.text = readsAsAssignment ? "="sv : source.substr(static_cast<size_t>(p),
                                                                   static_cast<size_t>(taken));
            lexeme.position = p + taken;
            return;
        }
        // Passes the backslash and the double quote together, so a\"b yields a and then b, and
        // SkipLiteral sees no quote between them.
        p = SkipSpaces(source, p + 2);
    }
    lexeme.text = {};
    lexeme.position = EndOf(source);
}

// On false the lexeme is unchanged; on true only its position moves, and text stays as it was.
bool SkipNumber(std::string_view source, Tlexemma& lexeme) {
    const int32_t end = EndOf(source);
    auto at = [&](int32_t k) { return source[static_cast<size_t>(k)]; };
    int32_t p = SkipSpaces(source, lexeme.position);
    if (p + 1 >= end) return false;
    if (IsDigit(at(p)))
        ++p;
    else if (!(at(p) == '.' && IsDigit(at(p + 1))))
        return false;
    if (at(p) == 'x' || at(p) == 'X') {
        ++p;
        while (p < end && IsHexNumberChar(at(p))) ++p;
        lexeme.position = p;
        return true;
    }
    while (p < end && IsDigit(at(p))) ++p;
    if (p < end && at(p) == '.') {
        ++p;
        // The fraction never takes the last byte of the text.
        while (p + 1 < end && IsFractionChar(at(p))) {
            // Takes the sign along with the exponent letter, or "1.5e-3" would be cut before the
            // "-".
            if ((at(p) == 'e' || at(p) == 'E') && (at(p + 1) == '+' || at(p + 1) == '-')) ++p;
            ++p;
        }
    }
    lexeme.position = p;
    return true;
}

// kind receives a fixed marker, not the literal's content. It stays empty, and the cursor does not
// move, when the lexeme is no quote.
void SkipLiteral(std::string_view source, Tlexemma& lexeme, std::string& kind) {
    kind.clear();
    if (lexeme.text == "'"sv) {
        kind = "'symbol'";
        // Reads before testing, because text is still the opening quote and would end the loop at
        // once.
        do ReadSign(source, lexeme);
        while (lexeme.text != "'"sv && !AtEnd(source, lexeme));
    } else if (lexeme.text == "\""sv) {
        kind = "\"string\"";
        // An unclosed string runs to the end of the source, where the empty text stops the loop.
        do ReadSign(source, lexeme);
        while (lexeme.text != "\""sv && !lexeme.text.empty());
    }
}

}  // namespace tessel
