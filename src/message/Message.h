#pragma once
// Bytes to the bits of a cover and back: a frame, then filler up to the
// cover's capacity. A password, when there is one, enciphers the frame.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "message/Frame.h"
#include "message/MessageKey.h"

namespace tessel {

// The message's frame does not fit in the cover.
class MessageTooLong : public std::runtime_error {
public:
    MessageTooLong(size_t neededBits, size_t availableBits);
    size_t neededBits() const { return neededBits_; }
    size_t availableBits() const { return availableBits_; }

private:
    size_t neededBits_;
    size_t availableBits_;
};

// Throws MessageTooLong when the frame of messageBytes bytes does not fit in
// capacityBits, so that a caller can refuse before it asks for a password.
void RequireRoom(size_t messageBytes, size_t capacityBits);
// Exactly capacityBits bits: bytes framed (enciphered under key, when given),
// then filler. Throws MessageTooLong when the frame does not fit.
std::string EncodeMessage(std::string_view bytes, const MessageKey* key, size_t capacityBits);
// The message that bits, as read from a cover, begin with; none when they
// hold no message (under key, when given), whatever their length or content.
std::optional<std::string> DecodeMessage(std::string_view bits, const MessageKey* key);

}  // namespace tessel
