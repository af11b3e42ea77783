/*
 * Returns a file's working state to empty by clearing the group and scope tables through their
 * counts and the permutation arrays as a whole.
 */
#include "state/FileState.h"

namespace tessel {

// Entries are only ever filled below count, so the rest is already empty.
void ClearTable(std::array<Ttable, kTableSize>& table, int32_t& count) {
    for (int32_t i = 0; i < count; ++i) {
        table[static_cast<size_t>(i)].Name.clear();
        table[static_cast<size_t>(i)].Info.clear();
    }
    // Zeroed last, because the loop needs the old count to know which entries to clear.
    count = 0;
}

void ClearPermutationArrays(FileState& state) {
    state.TakenFlags.fill(0);
    state.PermCode.fill(0);
    state.SourceOrderRows.fill(0);
    state.SortedRows.fill(0);
}

// The mode, the message position and the bit total keep their values, as do SortTable and Output.
void ResetFileState(FileState& state) {
    state.GroupFlag = 0;
    state.SourceLength = 0;
    state.SourceBytes.clear();
    state.CurLex = Tlexemma{};
    ClearTable(state.GroupTable, state.GroupCount);
    ClearTable(state.ScopeTable, state.ScopeCount);
    state.OutPos = 0;
    state.NestingDepth = 0;
    ClearPermutationArrays(state);
    state.GroupLines.clear();
}

}  // namespace tessel
