// The coding of a file's choices: one mixed-radix number per block of
// choices whose product stays below 2^128, and the ranks of orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "carrier/MixedRadix.h"
#include "carrier/Runs.h"

namespace tessel::carrier {
namespace {

TEST(MixedRadix, ABlockCarriesTheLogOfItsProduct) {
    struct Case {
        std::vector<uint64_t> radices;
        int32_t bits;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{2}, 1},
        {{3}, 1},
        {{3, 3}, 3},        // 9 choices: 3 bits, where each alone gives 1
        {{3, 2, 6}, 5},     // 36
        {{24, 3}, 6},       // 72
        {std::vector<uint64_t>(128, 2), 128},  // 127 in one block, 1 in the next
        {std::vector<uint64_t>(81, 3), 127},   // 3^80 < 2^128 < 3^81: 126 + 1
    };
    for (const Case& c : cases) EXPECT_EQ(CapacityBits(c.radices), c.bits) << c.radices.size();
}

TEST(MixedRadix, BitsComeBackFromTheirForms) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<uint64_t> radices(random() % 300);
        for (uint64_t& r : radices) r = 2 + random() % (trial % 2 == 0 ? 3 : 5000);
        std::string bits;
        for (int32_t j = 0; j < CapacityBits(radices); ++j) bits += static_cast<char>('0' + random() % 2);
        const std::vector<uint64_t> forms = FormsOfBits(radices, bits);
        for (size_t k = 0; k < radices.size(); ++k) ASSERT_LT(forms[k], radices[k]);
        EXPECT_EQ(BitsOfForms(radices, forms), bits);
    }
}

TEST(MixedRadix, TheFirstChoiceIsTheMostSignificantDigit) {
    // 3 * 3 = 9: bits 101 = 5 = 1 * 3 + 2.
    EXPECT_EQ(FormsOfBits({3, 3}, "101"), (std::vector<uint64_t>{1, 2}));
    // Bits missing at the message's end read as 0.
    EXPECT_EQ(FormsOfBits({3, 3}, "1"), (std::vector<uint64_t>{1, 1}));
}

TEST(Runs, RanksAreLexicographic) {
    std::vector<size_t> order = {0, 1, 2, 3};
    uint64_t rank = 0;
    do {
        EXPECT_EQ(RankOfOrder(order), rank);
        EXPECT_EQ(OrderOfRank(rank, order.size()), order);
        ++rank;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(rank, 24u);
}

}  // namespace
}  // namespace tessel::carrier
