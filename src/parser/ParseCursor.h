#pragma once
// The cursor tests and the copy that every parser makes.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "output/OutputWriter.h"
#include "state/FileState.h"

namespace tessel {

// The text the recognizers scan: SourceText, never past SourceLength.
inline std::string_view ScannedText(const FileState& state) {
    const size_t length = static_cast<size_t>(std::max(state.SourceLength, 0));
    return std::string_view(state.SourceText).substr(0, length);
}

inline bool AtEnd(const FileState& state) { return state.CurLex.position >= state.SourceLength; }

// Writes everything not yet written up to, not including, end.
inline void CopyUpTo(FileState& state, int32_t end) {
    CopySourceRange(state, state.OutPos, end - 1);
    state.OutPos = end;
}

inline void CopyUpToCursor(FileState& state) { CopyUpTo(state, state.CurLex.position); }

}  // namespace tessel
