#pragma once
// The lexeme scanner: reads the masked text one lexeme at a time, on demand.
// It takes only the text (SourceText, whose size is SourceLength) and a
// lexeme, which it advances in place.
#include <cstdint>
#include <string>
#include <string_view>

#include "state/Records.h"

namespace tessel {

bool IsWordChar(unsigned char c);
int32_t SkipSpaces(std::string_view source, int32_t position);
void ReadWord(std::string_view source, Tlexemma& lexeme);
void ReadSign(std::string_view source, Tlexemma& lexeme);
bool SkipNumber(std::string_view source, Tlexemma& lexeme);
void SkipLiteral(std::string_view source, Tlexemma& lexeme, std::string& kind);
// When ReadSign has just read a letter of a word, passes over the rest of the
// word at once, leaving the lexeme on its last letter as reading its letters
// sign by sign would; for loops that only look for some signs.
void PassRestOfWord(std::string_view source, Tlexemma& lexeme);

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool StartsWithOneOf(std::string_view text, std::string_view set) {
    if (text.empty()) return false;
    for (const char member : set)
        if (member == text[0]) return true;
    return false;
}

inline bool AtEnd(std::string_view source, const Tlexemma& lexeme) {
    return lexeme.position >= static_cast<int32_t>(source.size());
}

}  // namespace tessel
