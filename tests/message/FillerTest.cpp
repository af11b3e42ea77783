#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "message/Frame.h"
#include "message/Message.h"
#include "message/TestKeys.h"

namespace tessel {
namespace {

using testing::TestKey;

constexpr size_t kCapacity = 200000;

std::string FillerOf(const std::string& message, const MessageKey* key) {
    return EncodeMessage(message, key, kCapacity).substr(FramedBits(message.size()));
}

double FractionOfOnes(const std::string& bits) {
    return static_cast<double>(std::count(bits.begin(), bits.end(), '1')) / bits.size();
}

// A group in canonical order reads as zeros: windows of eight zero bits at
// any offset should be as rare as chance (1 in 256) makes them.
double FractionOfZeroBytes(const std::string& bits) {
    size_t zeros = 0;
    for (size_t at = 0; at + 8 <= bits.size(); ++at) zeros += bits.compare(at, 8, "00000000") == 0;
    return static_cast<double>(zeros) / (bits.size() - 7);
}

double FractionDiffering(const std::string& a, const std::string& b) {
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    return static_cast<double>(differing) / a.size();
}

// Loose bounds: six standard deviations and more.
TEST(Filler, LooksRandomWithAndWithoutPassword) {
    for (const MessageKey* key : {static_cast<const MessageKey*>(nullptr), &TestKey()}) {
        const std::string filler = FillerOf("hi", key);
        EXPECT_NEAR(FractionOfOnes(filler), 0.5, 0.01);
        EXPECT_NEAR(FractionOfZeroBytes(filler), 1.0 / 256, 0.5 / 256);
    }
}

TEST(Filler, WithAPasswordItFollowsTheMessageAlone) {
    EXPECT_EQ(FillerOf("hi", &TestKey()), FillerOf("hi", &TestKey()));
    EXPECT_NEAR(FractionDiffering(FillerOf("hi", &TestKey()), FillerOf("ho", &TestKey())), 0.5, 0.01);
}

TEST(Filler, WithoutAPasswordItIsNewEveryTime) {
    EXPECT_NEAR(FractionDiffering(FillerOf("hi", nullptr), FillerOf("hi", nullptr)), 0.5, 0.01);
}

}  // namespace
}  // namespace tessel
