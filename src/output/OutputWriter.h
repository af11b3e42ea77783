#pragma once
// Output writer and trace: appends copied source ranges and rewritten group
// items to the file's copy, bits to its result, lines to its trace.
#include <cstdint>
#include <string>

#include "state/FileState.h"

namespace tessel {

// Appends source bytes from..to (both included) to Output; nothing when to
// lies beyond the source's size or from > to.
void CopySourceRange(FileState& state, int32_t from, int32_t to);
// "Info Name;": a declaration entry as a rewrite writes it.
std::string DeclarationText(const Ttable& entry);
// Writes GroupTable entry k (1-based) as "Info Name;" and CR LF.
void WriteGroupEntry(FileState& state, int32_t k);
// The source bytes of the statement at canonical position r (1-based): from
// its start through its ";", both included.
struct StatementRange {
    int32_t from = 0;
    int32_t to = 0;
};
StatementRange StatementAt(const FileState& state, int32_t r);
// Copies the statement at canonical position r.
void CopyGroupEntry(FileState& state, int32_t r);
// Appends buffer positions 1..count to ResultBits.
void AppendResultBits(FileState& state, const std::string& buffer, int32_t count);
void AddTraceLine(FileState& state, const std::string& line);

// One trace line made of pieces, joined only when the trace is kept or
// watched: a large file's trace is large.
template <typename... Pieces>
void TraceLine(FileState& state, const Pieces&... pieces) {
    if (!state.KeepTrace && !state.TraceObserver) return;
    std::string line;
    (line.append(pieces), ...);
    AddTraceLine(state, line);
}

}  // namespace tessel
