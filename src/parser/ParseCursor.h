#pragma once
// The cursor tests and the copy that every parser makes.
#include <cstdint>

#include "output/uvivod.h"
#include "pipeline/ProcessingState.h"

namespace tessel {

inline bool AtEnd(const ProcessingState& state) { return state.CurLex.position >= state.SourceLength; }

// Writes everything not yet written up to, not including, end.
inline void CopyUpTo(ProcessingState& state, int32_t end) {
    CopySourceRange(state, state.OutPos, end - 1);
    state.OutPos = end;
}

inline void CopyUpToCursor(ProcessingState& state) { CopyUpTo(state, state.CurLex.position); }

}  // namespace tessel
