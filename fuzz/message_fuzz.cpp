// Arbitrary bits through the message decoder, with and without a password.
// A message it reports must be one that was framed there: the frame of the
// message it read is exactly how the bits begin. And any bytes, framed into
// a cover, must come back whole.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "PropertyCheck.h"
#include "message/Bits.h"
#include "message/Message.h"

namespace {

// One derivation per process: each takes 64 MiB and some tens of milliseconds.
const tessel::MessageKey& FuzzKey() {
    static const tessel::MessageKey key = tessel::DeriveMessageKey("fuzz password", "fuzz cover");
    return key;
}

}  // namespace

// The first byte chooses the password (bit 0) and how many bits to drop from
// the end (bits 1-3), so that every length is reached; the rest are the bits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const tessel::MessageKey* key = (data[0] & 1) != 0 ? &FuzzKey() : nullptr;
    const size_t dropped = (data[0] >> 1) & 7;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string bits = tessel::BytesToBits(bytes);
    bits.resize(bits.size() - std::min(dropped, bits.size()));

    if (const std::optional<std::string> found = tessel::DecodeMessage(bits, key))
        Check(bits.starts_with(tessel::FrameBits(*found, key)), "a message read from bits not framing it");

    const size_t capacity = tessel::FramedBits(bytes.size()) + dropped * 8;
    Check(tessel::DecodeMessage(tessel::EncodeMessage(bytes, key, capacity), key) == bytes,
          "a framed message did not come back");
    return 0;
}
