/*
 * Builds a frame as length code, message and check, and reads it back. Writing enciphers code and
 * message together, then computes the check over the result. Reading deciphers first, because the
 * length is known only from the plain text, and verifies the check over the bits as they came
 * before it returns the message. One table of length tiers serves writing, reading and sizing, so
 * the three agree on how long a frame is.
 */
#include "message/Frame.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "message/Bits.h"

namespace tessel {
namespace {

static_assert(sizeof(size_t) >= sizeof(uint64_t), "frame sizes are counted in 64 bits");

// The length field is a prefix code: short messages spend fewer bits on it.
struct LengthTier {
    std::string_view prefix;
    size_t valueBits;
    uint64_t first;  // the length that the value 0 stands for

    uint64_t Last() const { return first + (uint64_t{1} << valueBits) - 1; }
    size_t CodeBits() const { return prefix.size() + valueBits; }
};

// Ascending and without gaps: a tier starts one past the Last() of the one before (16 + 2^8 - 1 =
// 271, then 272), so a length has one code. No prefix begins another, so a reader can tell them
// apart.
constexpr std::array<LengthTier, 3> kTiers = {{
    {"0", 4, 0},      // 0 to 15 bytes: 5 bits
    {"10", 8, 16},    // 16 to 271 bytes: 10 bits
    {"11", 32, 272},  // 272 bytes to 4 GiB: 34 bits
}};

const LengthTier* TierOf(size_t messageBytes) {
    for (const LengthTier& tier : kTiers)
        if (messageBytes <= tier.Last()) return &tier;
    return nullptr;
}

std::string LengthCode(size_t messageBytes) {
    const LengthTier* tier = TierOf(messageBytes);
    if (tier == nullptr) throw std::length_error("the message is too long for a frame");
    // A 20-byte message gives the prefix 10, then 20 - 16 = 4 in eight bits: 1000000100.
    return std::string(tier->prefix) + NumberToBits(messageBytes - tier->first, tier->valueBits);
}

struct DeclaredLength {
    size_t messageBytes;
    size_t codeBits;
};

std::optional<DeclaredLength> ReadLengthCode(std::string_view plain) {
    for (const LengthTier& tier : kTiers) {
        if (!plain.starts_with(tier.prefix)) continue;
        if (plain.size() < tier.CodeBits()) return std::nullopt;
        const uint64_t value = BitsToNumber(plain.substr(tier.prefix.size(), tier.valueBits));
        return DeclaredLength{tier.first + value, tier.CodeBits()};
    }
    return std::nullopt;
}

// Without a key the bits stay as they are.
void ApplyKeystream(std::string& bits, const MessageKey* key) {
    if (key == nullptr) return;
    XorBits(bits, BytesToBits(ChaCha20Stream((bits.size() + 7) / 8, key->CipherKey())));
}

// Over the body as it stands in the cover: encrypt-then-MAC with a key.
std::string CheckOf(std::string_view body, const MessageKey* key) {
    std::array<unsigned char, 16> digest{};
    if (key == nullptr)
        Blake2b(digest, BitsToBytes(body), "tessel-check");
    else
        Blake2b(digest, BitsToBytes(body), "tessel-mac", key->CheckKey());
    const std::string_view digestBytes(reinterpret_cast<const char*>(digest.data()), digest.size());
    return BytesToBits(digestBytes).substr(0, kCheckBits);
}

}  // namespace

size_t FramedBits(size_t messageBytes) {
    const LengthTier* tier = TierOf(messageBytes);
    if (tier == nullptr) return std::numeric_limits<size_t>::max();
    return tier->CodeBits() + 8 * messageBytes + kCheckBits;
}

std::optional<size_t> MessageCapacityBytes(size_t capacityBits) {
    std::optional<size_t> longest;
    for (const LengthTier& tier : kTiers) {
        const size_t overhead = tier.CodeBits() + kCheckBits;
        // Tiers ascend, so the first whose shortest message does not fit ends the search. With 200
        // bits the second tier leaves (200 - 32) / 8 = 21 bytes, and the third would need 56 +
        // 2176 bits.
        if (capacityBits < overhead + 8 * tier.first) break;
        // The tier's end caps the result: 158 bits leave 16 bytes beside the first tier's 27 bits
        // of overhead, but that tier stops at 15.
        longest = std::min<uint64_t>((capacityBits - overhead) / 8, tier.Last());
    }
    return longest;
}

std::string FrameBits(std::string_view bytes, const MessageKey* key) {
    std::string body = LengthCode(bytes.size()) + BytesToBits(bytes);
    ApplyKeystream(body, key);
    return body + CheckOf(body, key);
}

std::optional<std::string> ReadFrame(std::string_view bits, const MessageKey* key) {
    std::string plain(bits);
    // With a key, what follows the body turns to noise here; the body comes out right because the
    // stream starts at the first bit, as in FrameBits.
    ApplyKeystream(plain, key);
    const std::optional<DeclaredLength> length = ReadLengthCode(plain);
    if (!length) return std::nullopt;
    // ReadLengthCode has made sure that the code fits, so this cannot wrap below zero.
    const size_t room = bits.size() - length->codeBits;
    if (room < kCheckBits || length->messageBytes > (room - kCheckBits) / 8) return std::nullopt;
    const size_t bodyBits = length->codeBits + 8 * length->messageBytes;
    if (bits.substr(bodyBits, kCheckBits) != CheckOf(bits.substr(0, bodyBits), key)) return std::nullopt;
    return BitsToBytes(std::string_view(plain).substr(length->codeBits, 8 * length->messageBytes));
}

}  // namespace tessel
