/*
 * Keeps the message bits in a file and hands them out group by group: each ReadMessageBits call
 * takes the next stretch from MessagePos and moves it on. None of these functions sets MessagePos
 * back to 0.
 */
#include "pipeline/MessageFiles.h"

#include <algorithm>

#include "platform/FileServices.h"

namespace tessel {

void WriteMessageFile(ProcessingState& state, const std::string& fileName,
                      const std::string& message) {
    WriteFileBytes(fileName, message);
    state.MessageLength = static_cast<uint32_t>(message.size());
}

void ReadMessageBits(ProcessingState& state, int32_t count) {
    state.MessageLength = static_cast<uint32_t>(FileSize(state.MessageFileName));
    const auto wanted = static_cast<size_t>(std::max(count, 0));
    // Index 0 stays unused and two NULs follow the bits: a count of 4 gives 7 characters.
    state.BitBuffer = std::string(wanted + 3, '\0');
    if (state.MessagePos >= state.MessageLength) return;
    const std::string bits = ReadFileRange(state.MessageFileName, state.MessagePos,
                                           static_cast<int64_t>(wanted));
    state.MessagePos += static_cast<uint32_t>(bits.size());
    // Missing low-order bits of the group that meets the message's end are "0".
    std::fill_n(state.BitBuffer.begin() + 1, wanted, '0');
    // If only 101 is left for a count of 5, the group becomes 10100.
    std::copy(bits.begin(), bits.end(), state.BitBuffer.begin() + 1);
}

void ShowResultFile(const std::string& fileName, ResultField& resultField) {
    resultField.SetText(resultField.Text() + ReadFileBytes(fileName));
}

}  // namespace tessel
