/*
 * Holds a write's message together with its length, and gathers a read's bits by appending them to
 * what the field already shows.
 */
#include "pipeline/MessageBits.h"

namespace tessel {

void SetMessage(ProcessingState& state, const std::string& message) {
    state.Message = message;
    state.MessageLength = static_cast<uint32_t>(message.size());
}

void ShowResultBits(const std::string& bits, ResultField& resultField) {
    resultField.SetText(resultField.Text() + bits);
}

}  // namespace tessel
