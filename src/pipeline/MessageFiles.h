#pragma once
// The message bit file (write) and the result file (read): bytes "0"/"1".
#include <cstdint>
#include <string>

#include "pipeline/ProcessingState.h"

namespace tessel {

void WriteMessageFile(ProcessingState& state, const std::string& fileName,
                      const std::string& message);
// The next count message bits into BitBuffer (positions 1..count, NUL after);
// "0" filler when the message ends inside; empty when it had ended.
void ReadMessageBits(ProcessingState& state, int32_t count);
// Appends every byte of fileName to the result field's text.
void ShowResultFile(const std::string& fileName, ResultField& resultField);

}  // namespace tessel
