#pragma once
// Output writer and trace: appends copied source ranges and rewritten group
// items to the output file, bits to the result file, lines to the trace.
#include <cstdint>
#include <string>

#include "pipeline/ProcessingState.h"

namespace tessel {

// SourceBytes := the bytes of SourceFileName. Read once per file, so that the
// many small copies of a parse do not each open the source again.
void LoadSourceBytes(ProcessingState& state);
// Appends source bytes from..to (both included) to OutputFileName; nothing
// when to lies beyond the source's size or from > to.
void CopySourceRange(ProcessingState& state, int32_t from, int32_t to);
// Writes GroupTable entry k (1-based) as "Info Name;" and CR LF.
void WriteGroupEntry(ProcessingState& state, int32_t k);
// Copies the statement at canonical position r (1-based) from its start
// through its ";".
void CopyGroupEntry(ProcessingState& state, int32_t r);
// Appends buffer positions 1..count to MessageFileName.
void AppendResultBits(ProcessingState& state, const std::string& buffer, int32_t count);
void TraceLine(ProcessingState& state, const std::string& line);
void PumpMessages(ProcessingState& state);

}  // namespace tessel
