/*
 * Pads a frame with random bits, or with a stream seeded by hashing the frame under the filler
 * key.
 */
#include "message/Filler.h"

#include <sodium.h>

#include <array>

#include "message/Bits.h"

namespace tessel {

std::string FillerBits(size_t count, std::string_view frame, const MessageKey* key) {
    // Whole bytes, cut back afterwards: 13 bits come from 2 bytes.
    const size_t bytes = (count + 7) / 8;
    if (key == nullptr) return BytesToBits(RandomBytes(bytes)).substr(0, count);
    std::array<unsigned char, KeyBytes::extent> seed{};
    Blake2b(seed, BitsToBytes(frame), "tessel-filler", key->FillerKey());
    std::string bits = BytesToBits(ChaCha20Stream(bytes, seed)).substr(0, count);
    sodium_memzero(seed.data(), seed.size());
    return bits;
}

}  // namespace tessel
