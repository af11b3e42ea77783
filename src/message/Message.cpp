/*
 * Turns a message into as many bits as the cover holds, and back. Encoding checks the room, frames
 * the bytes and adds filler. Decoding turns away other characters than '0' and '1', then leaves
 * the rest to ReadFrame, which disregards what follows the check.
 */
#include "message/Message.h"

#include <limits>

#include "message/Bits.h"
#include "message/Filler.h"

namespace tessel {
namespace {

std::string NeededText(size_t neededBits) {
    // FramedBits returns this maximum for a length beyond the last tier, so it is no count to
    // print.
    if (neededBits == std::numeric_limits<size_t>::max()) return "more bits than a frame can hold";
    return std::to_string(neededBits) + " bits";
}

}  // namespace

MessageTooLong::MessageTooLong(size_t neededBits, size_t availableBits)
    : std::runtime_error("The message needs " + NeededText(neededBits) + "; the sources hold " +
                         std::to_string(availableBits) + "."),
      neededBits_(neededBits),
      availableBits_(availableBits) {}

void RequireRoom(size_t messageBytes, size_t capacityBits) {
    const size_t needed = FramedBits(messageBytes);
    if (needed > capacityBits) throw MessageTooLong(needed, capacityBits);
}

std::string EncodeMessage(std::string_view bytes, const MessageKey* key, size_t capacityBits) {
    RequireRoom(bytes.size(), capacityBits);
    const std::string frame = FrameBits(bytes, key);
    // RequireRoom has thrown if the frame is longer than capacityBits, so the subtraction cannot
    // wrap.
    return frame + FillerBits(capacityBits - frame.size(), frame, key);
}

std::optional<std::string> DecodeMessage(std::string_view bits, const MessageKey* key) {
    if (!IsBitString(bits)) return std::nullopt;
    return ReadFrame(bits, key);
}

}  // namespace tessel
