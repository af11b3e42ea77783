#pragma once
// The frame around a message in the cover's bits: its length, the message,
// and a check that tells a message from noise; enciphered and keyed when
// there is a password. docs/message-format.md describes it bit by bit.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "message/MessageKey.h"

namespace tessel {

// Bits of the check: noise passes for a frame once in 2^22 (4.2 million) reads.
inline constexpr size_t kCheckBits = 22;

// The bits that a frame of messageBytes bytes takes, the same with or
// without a password; SIZE_MAX for a length that no frame can hold.
size_t FramedBits(size_t messageBytes);
// The longest message whose frame fits in capacityBits; none when not even
// the empty one fits.
std::optional<size_t> MessageCapacityBytes(size_t capacityBits);

// The frame of bytes, enciphered when key is given. Throws std::length_error
// for a length that no frame can hold.
std::string FrameBits(std::string_view bytes, const MessageKey* key);
// The message whose frame bits begin with; none when they begin with no
// frame (under key, when given). bits holds '0' and '1' only.
std::optional<std::string> ReadFrame(std::string_view bits, const MessageKey* key);

}  // namespace tessel
