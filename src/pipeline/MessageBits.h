#pragma once
// The message of a write and the bits of a read, held in memory.
#include <string>

#include "state/ProcessingState.h"

namespace tessel {

// The bits a write hides: Message and MessageLength.
void SetMessage(ProcessingState& state, const std::string& message);
// Appends the bits read to the result field's text.
void ShowResultBits(const std::string& bits, ResultField& resultField);

}  // namespace tessel
