#pragma once
// The bits after a frame, up to the cover's capacity: they look random, so
// that no part of the cover keeps its canonical order more often than chance.
#include <cstddef>
#include <string>
#include <string_view>

#include "message/MessageKey.h"

namespace tessel {

// count filler bits to follow frame: with a key, a stream keyed by the key and
// the frame (the same message gives the same cover, another message unrelated
// filler); without one, from the system's random source.
std::string FillerBits(size_t count, std::string_view frame, const MessageKey* key);

}  // namespace tessel
