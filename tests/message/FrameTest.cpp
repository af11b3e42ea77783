/*
 * Pins the frame format: its size in each length tier, its exact bits with and without a key, and
 * reading with extra bits behind it. A frame is a length code, the message as bits and a 22-bit
 * check, and the expected values are literals that owe nothing to the encoder. FramedBits, checked
 * first, then serves as the yardstick for MessageCapacityBytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "message/Bits.h"
#include "message/Frame.h"
#include "message/TestKeys.h"

namespace tessel {
namespace {

using testing::TestKey;

// The last tier stores the length less 272 in 32 bits, so this is the largest length it can
// express.
constexpr uint64_t kLongestMessage = 272 + 0xFFFFFFFFull;

TEST(FrameLayout, SizesFollowTheLengthTiers) {
    // A size is code + 8 per byte + 22: 15 bytes give 5 + 120 + 22 = 147, 16 give 10 + 128 + 22 =
    // 160. Past the longest message the size is the largest size_t, so it compares as not fitting.
    const std::vector<std::pair<uint64_t, uint64_t>> sizes = {
        {0, 27}, {1, 35}, {15, 147}, {16, 160}, {255, 2072}, {271, 2200}, {272, 2232},
        {kLongestMessage, 56 + 8 * kLongestMessage},
        {kLongestMessage + 1, std::numeric_limits<size_t>::max()},
    };
    for (const auto& [bytes, bits] : sizes) EXPECT_EQ(FramedBits(bytes), bits) << bytes << " bytes";
}

// The length codes and checks were computed apart from this code, with
// Python's hashlib (BLAKE2b) and cryptography (Argon2id, ChaCha20), from
// docs/message-format.md: the frame is a file format and must not drift.
TEST(FrameLayout, PlainFramesMatchVectorsComputedApart) {
    struct Vector {
        std::string message;
        std::string lengthCode;
        std::string check;
    };
    // The code for 300 bytes is 11, then 300 - 272 = 28 in 32 bits.
    const std::vector<Vector> vectors = {
        {"hi", "00010", "1111000101000000101101"},
        {std::string(16, 'a'), "1000000000", "0111000101101101011110"},
        {std::string(300, 'x'), "1100000000000000000000000000011100", "0111000101011010000100"},
    };
    for (const Vector& v : vectors)
        EXPECT_EQ(FrameBits(v.message, nullptr), v.lengthCode + BytesToBits(v.message) + v.check)
            << v.message.size() << " bytes";
}

TEST(FrameLayout, KeyedFramesMatchVectorsComputedApart) {
    EXPECT_EQ(FrameBits("hi", &TestKey()), "1101110010001011010110001000111111001000100");
    EXPECT_EQ(FrameBits("Gr\xc3\xbc\xc3\x9f" "e", &TestKey()),
              "11110101111100111000010100110111010111000100000100001001001010010010110100000000110");
}

TEST(FrameLayout, ReadFrameIgnoresWhatFollowsTheFrame) {
    const std::string frame = FrameBits("hi", nullptr);
    for (const std::string tail : {"", "0", "1", "0110100111"})
        EXPECT_EQ(ReadFrame(frame + tail, nullptr), "hi") << "tail " << tail;
}

// Exact both ways, and short messages pay at most 32 bits.
TEST(MessageCapacity, IsTheLongestMessageThatFits) {
    std::vector<size_t> capacities;
    for (size_t bits = 0; bits <= 5000; ++bits) capacities.push_back(bits);
    for (uint64_t longest = FramedBits(kLongestMessage); int delta : {-1000, -1, 0, 1, 7, 8, 1000})
        capacities.push_back(longest + delta);

    for (const size_t bits : capacities) {
        const std::optional<size_t> longest = MessageCapacityBytes(bits);
        if (bits < FramedBits(0)) {
            EXPECT_FALSE(longest) << bits << " bits";
            continue;
        }
        ASSERT_TRUE(longest) << bits << " bits";
        EXPECT_LE(FramedBits(*longest), bits);
        EXPECT_GT(FramedBits(*longest + 1), bits) << bits << " bits";
        // Up to 271 bytes the code and check take at most 10 + 22 bits; from 272 they take 56, so
        // the bound stops there.
        if (bits >= 32 && (bits - 32) / 8 <= 271) {
            EXPECT_GE(*longest, (bits - 32) / 8) << bits << " bits";
        }
    }
}

}  // namespace
}  // namespace tessel
