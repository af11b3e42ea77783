#pragma once
// Group analysis: which statements of a run are independent, and the
// canonical order of a group (items ascending by name).
#include <cstdint>

#include "state/FileState.h"

namespace tessel {

// Statement groups: the longest conflict-free run of statements from the
// start; cuts the group after it and moves lexeme behind the first rejected one.
int32_t AnalyzeGroup(FileState& state, Tlexemma& lexeme, bool& complete,
                     int32_t& rejectStart, int32_t& rejectEnd);
void SortDeclarations(FileState& state);
void RankDeclarations(FileState& state);
void SortStatements(FileState& state, int32_t count);
void RankStatements(FileState& state, int32_t count);
void ResetPermutationState(FileState& state);

}  // namespace tessel
