#pragma once
// Keyword constructs and bracketed groups: the recognizers that skip what the
// parsers need not understand. They read SourceText and may add trace lines.
#include <string>
#include <string_view>

#include "state/FileState.h"

namespace tessel {

// mark: -1 after control constructs, 1 after do/try/catch/asm.
bool HandleKeywordConstruct(FileState& state, Tlexemma& lexeme, int& mark);
void SkipUntil(FileState& state, Tlexemma& lexeme, std::string_view target);
void ReadBracketed(FileState& state, std::string_view open, Tlexemma& lexeme,
                   std::string& groupText);

}  // namespace tessel
