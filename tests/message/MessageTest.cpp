/*
 * Encodes messages into bit strings of a given capacity and decodes them again, with a key and
 * without. The round trips show that the right key gives back the exact bytes and that a capacity
 * one bit short throws. The decoding tests feed wrong keys, noise, damaged frames and impossible
 * lengths, and expect nullopt rather than an exception or a wrong message. FramedBits sets the
 * capacities, so the tests can sit exactly on the edge of what fits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "message/Bits.h"
#include "message/Message.h"
#include "message/TestKeys.h"

namespace tessel {
namespace {

using testing::OtherCoverKey;
using testing::OtherPasswordKey;
using testing::TestKey;

// Repeats the alphabet, so a message that comes back shifted or cut differs from the original.
std::string Pattern(size_t bytes) {
    std::string text(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i) text[i] = static_cast<char>('a' + i % 26);
    return text;
}

std::string AllByteValues() {
    std::string bytes;
    // The counter is an int because a char could not reach 256 to end the loop.
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    return bytes;
}

// Across every length tier and its edges.
std::vector<std::string> Messages() {
    // The tiers change between 15 and 16 bytes and between 271 and 272. The literal is split
    // before "e" because a hex escape would take that letter as another digit.
    return {"meet at noon", "Gr\xc3\xbc\xc3\x9f" "e aus \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x99\x82",
            "",             std::string(1, '\0'), AllByteValues(), Pattern(15), Pattern(16), Pattern(254),
            Pattern(255),   Pattern(256), Pattern(271), Pattern(272), Pattern(1000)};
}

// A typed null: a bare nullptr beside &TestKey() in a braced list would leave the loops no single
// type to deduce.
const MessageKey* const kNoKey = nullptr;

TEST(MessageRoundTrip, EveryMessageComesBackWholeWithAndWithoutPassword) {
    for (const MessageKey* key : {kNoKey, &TestKey()})
        for (const std::string& message : Messages())
            for (const size_t slack : {0, 1, 7, 8, 100}) {
                // Slack 0 leaves no room for filler; the others leave part of a byte, a whole one
                // or more, and the result must still fill the capacity exactly.
                const size_t capacity = FramedBits(message.size()) + slack;
                const std::string bits = EncodeMessage(message, key, capacity);
                EXPECT_EQ(bits.size(), capacity);
                EXPECT_TRUE(IsBitString(bits));
                EXPECT_EQ(DecodeMessage(bits, key), message)
                    << message.size() << " bytes, slack " << slack << (key ? ", password" : "");
            }
}

TEST(MessageRoundTrip, AKeyDerivedAgainReadsTheMessage) {
    const std::string bits = EncodeMessage("meet at noon", &TestKey(), 200);
    // Derived afresh rather than taken from the shared TestKey, so equal inputs must give an equal
    // key.
    const MessageKey again = DeriveMessageKey("correct horse", "cover digest");
    EXPECT_EQ(DecodeMessage(bits, &again), "meet at noon");
}

TEST(MessageRoundTrip, AMovedKeyStillReads) {
    MessageKey key = DeriveMessageKey("correct horse", "cover digest");
    const MessageKey moved(std::move(key));
    EXPECT_EQ(DecodeMessage(EncodeMessage("x", &TestKey(), 100), &moved), "x");
}

TEST(MessageRoundTrip, AnEmptyPasswordIsRefused) {
    EXPECT_THROW(DeriveMessageKey("", "cover digest"), std::invalid_argument);
}

TEST(MessageRoundTrip, AMessageTooLongSaysWhatItNeeds) {
    for (const MessageKey* key : {kNoKey, &TestKey()})
        for (const std::string& message : {std::string(), Pattern(255), Pattern(300)}) {
            // One bit less than needed is the tightest failure: the empty message needs 27 bits
            // and is offered 26.
            const size_t needed = FramedBits(message.size());
            try {
                EncodeMessage(message, key, needed - 1);
                ADD_FAILURE() << message.size() << " bytes fitted in " << needed - 1 << " bits";
            } catch (const MessageTooLong& tooLong) {
                EXPECT_EQ(tooLong.neededBits(), needed);
                EXPECT_EQ(tooLong.availableBits(), needed - 1);
                EXPECT_EQ(tooLong.what(), "The message needs " + std::to_string(needed) +
                                              " bits; the sources hold " + std::to_string(needed - 1) + ".");
            }
        }
}

TEST(MessageDecoding, AnotherKeyOrNoneFindsNothing) {
    struct Case {
        const MessageKey* writer;
        const MessageKey* reader;
    };
    // The other keys differ from the writer's in one letter of the password or of the cover
    // digest; the last two cases mix a keyed side with a plain one.
    const std::vector<Case> cases = {
        {&TestKey(), &OtherPasswordKey()}, {&TestKey(), &OtherCoverKey()},
        {&TestKey(), kNoKey},              {kNoKey, &TestKey()},
    };
    for (const Case& c : cases)
        for (const std::string& message : Messages()) {
            const std::string bits = EncodeMessage(message, c.writer, FramedBits(message.size()) + 40);
            EXPECT_EQ(DecodeMessage(bits, c.reader), std::nullopt) << message.size() << " bytes";
        }
}

// Noise passes once in 2^22 reads; the seed is fixed, so a pass here would
// fail on every run, never now and then.
TEST(MessageDecoding, NoiseOfAnyLengthFindsNothing) {
    std::mt19937_64 random(20240611);
    for (const MessageKey* key : {kNoKey, &TestKey()})
        for (size_t length = 0; length <= 400; ++length) {
            // Constant strings hit the ends of the length code: read without a key, zeros declare
            // an empty message, which the check must reject, and ones declare the longest, which
            // the bits cannot hold.
            std::vector<std::string> inputs = {std::string(length, '0'), std::string(length, '1')};
            for (int i = 0; i < 5; ++i) {
                std::string bits(length, '0');
                for (char& bit : bits) bit = static_cast<char>('0' + random() % 2);
                inputs.push_back(bits);
            }
            for (const std::string& bits : inputs)
                EXPECT_EQ(DecodeMessage(bits, key), std::nullopt) << bits << (key ? " with password" : "");
        }
}

TEST(MessageDecoding, CutOrFlippedFramesFindNothing) {
    for (const MessageKey* key : {kNoKey, &TestKey()})
        for (const std::string& message : {std::string(), std::string("hi"), Pattern(20)}) {
            const std::string frame = EncodeMessage(message, key, FramedBits(message.size()));
            // Starts at 0, so the empty string is tried too, and stops one bit short of the whole
            // frame.
            for (size_t cut = 0; cut < frame.size(); ++cut)
                EXPECT_EQ(DecodeMessage(frame.substr(0, cut), key), std::nullopt) << "cut at " << cut;
            for (size_t flip = 0; flip < frame.size(); ++flip) {
                // The added zeros give a flipped length code bits to read. In a plain "hi", 00010
                // can become 00011, a 3-byte frame of 51 bits; the 43 of the frame alone would run
                // out before the check was tested.
                std::string damaged = frame + std::string(64, '0');
                damaged[flip] = damaged[flip] == '0' ? '1' : '0';
                EXPECT_EQ(DecodeMessage(damaged, key), std::nullopt) << "bit " << flip << " flipped";
            }
        }
}

TEST(MessageDecoding, LengthsBeyondTheBitsFindNothing) {
    const std::string tail(100, '0');  // shorter than any length declared below
    // The last two codes are completed by the tail: "11" reads 32 zeros and declares 272 bytes,
    // "1" becomes 10 with eight zeros and declares 16, whose 128 bits exceed the 91 left.
    for (const std::string& code : {std::string("01111"), std::string("1011111111"),
                                    "11" + std::string(32, '1'), std::string("11"), std::string("1")})
        EXPECT_EQ(DecodeMessage(code + tail, nullptr), std::nullopt) << code;
}

TEST(MessageDecoding, CharactersOtherThanBitsFindNothing) {
    std::string bits = EncodeMessage("hi", nullptr, 100);
    // The frame for "hi" ends after 43 of the 100 bits, so the bad character lies in the filler,
    // and the whole string must still be refused.
    bits.back() = '2';
    EXPECT_EQ(DecodeMessage(bits, nullptr), std::nullopt);
}

}  // namespace
}  // namespace tessel
