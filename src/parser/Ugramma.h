#pragma once
// The lexeme scanner, the keyword constructs and bracketed groups, the
// declaration type scanner and the symbol tables.
#include <cstdint>
#include <string>
#include <string_view>

#include "parser/Uconst.h"
#include "pipeline/ProcessingState.h"

namespace tessel {

// Scanner: reads the masked text one lexeme at a time. source is SourceText;
// its size is SourceLength.
bool IsWordChar(unsigned char c);
int32_t SkipSpaces(std::string_view source, int32_t position);
void ReadWord(std::string_view source, Tlexemma& lexeme);
void ReadSign(std::string_view source, Tlexemma& lexeme);
bool SkipNumber(std::string_view source, Tlexemma& lexeme);
void SkipLiteral(std::string_view source, Tlexemma& lexeme, std::string& kind);

// Keyword constructs and bracketed groups; they read state.SourceText and may
// add trace lines. mark: -1 after control constructs, 1 after do/try/catch/asm.
bool HandleKeywordConstruct(ProcessingState& state, Tlexemma& lexeme, int& mark);
void SkipUntil(ProcessingState& state, Tlexemma& lexeme, const std::string& target);
void ReadBracketed(ProcessingState& state, const std::string& open, Tlexemma& lexeme,
                   std::string& groupText);

// Declaration type scanner: typeText is empty when no declaration begins here.
void ReadDeclType(ProcessingState& state, Tlexemma& lexeme, std::string& typeText);

// Symbol tables. Appends stop at 21 entries; clear empties the whole table.
constexpr int32_t kMaxAppendedEntries = 21;
void AddGroupEntry(ProcessingState& state, const std::string& info, const std::string& name,
                   bool clear);
void AddScopeEntry(ProcessingState& state, const std::string& info, const std::string& name,
                   bool clear);
int32_t FindScopeName(const ProcessingState& state, const std::string& name);
void MergeGroupIntoScope(ProcessingState& state);

}  // namespace tessel
