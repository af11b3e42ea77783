/*
 * Brings the per-file and per-group fields back to their start between files; MessagePos is not
 * reset here, so a message can run on from one file to the next.
 */
#include "pipeline/ProcessingState.h"

#include "parser/Ugramma.h"

namespace tessel {

void ClearPermutationArrays(ProcessingState& state) {
    state.TakenFlags.fill(0);
    state.PermCode.fill(0);
    state.SourceOrderRows.fill(0);
    state.SortedRows.fill(0);
}

void ResetFileState(ProcessingState& state) {
    state.GroupFlag = 0;
    state.SourceLength = 0;
    state.SourceBytes.clear();
    state.CurLex = Tlexemma{};
    AddGroupEntry(state, "", "", true);
    AddScopeEntry(state, "", "", true);
    state.OutPos = 0;
    state.NestingDepth = 0;
    ClearPermutationArrays(state);
}

}  // namespace tessel
