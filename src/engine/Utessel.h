#pragma once
// The permutation engine: group analysis, canonical order and the capacity,
// read and write steps of a group.
#include <cstdint>
#include <string>

#include "pipeline/ProcessingState.h"

namespace tessel {

// Statement groups: the longest conflict-free run of statements from the
// start; cuts the group after it and moves lexeme behind the first rejected one.
int32_t AnalyzeGroup(ProcessingState& state, Tlexemma& lexeme, bool& complete,
                     int32_t& rejectStart, int32_t& rejectEnd);
void SortDeclarations(ProcessingState& state);
void RankDeclarations(ProcessingState& state);
void SortStatements(ProcessingState& state, int32_t count);
void RankStatements(ProcessingState& state, int32_t count);
void ResetPermutationState(ProcessingState& state);

// Runs the step of OpMode on GroupTable; true exactly when a statement group
// was cut (lexeme then stands behind the first rejected statement).
bool ApplyGroupOperation(ProcessingState& state, Tlexemma& lexeme, bool defaultResult = false);
bool MeasureGroup(ProcessingState& state, Tlexemma& lexeme);
bool DecodeGroup(ProcessingState& state, Tlexemma& lexeme);
bool EncodeGroup(ProcessingState& state, Tlexemma& lexeme);

// Bit buffers are 1-based: characters at positions 1..n, a NUL after them.
std::string BitsToNumber(const std::string& buffer);
void NumberToBits(const std::string& value, std::string& buffer, int32_t width);
int32_t FloorLog2(const std::string& value);
int32_t TakeFreePosition(ProcessingState& state, int32_t k);
int32_t FreeRankOf(const ProcessingState& state, int32_t p);

}  // namespace tessel
