/*
 * Turns a string of bits into one form per choice and back, through one large integer per block.
 * Capacity, writing and reading all take their cuts from Blocks, so they agree when given the same
 * radices in the same order.
 */
#include "carrier/MixedRadix.h"

#include "engine/GroupCoder.h"

namespace tessel::carrier {

namespace {

using Wide = Rank;

constexpr Wide kMax = ~Wide{0};

struct Block {
    size_t first = 0;
    size_t end = 0;
    int32_t bits = 0;
};

std::vector<Block> Blocks(const std::vector<uint64_t>& radices) {
    std::vector<Block> blocks;
    Wide product = 1;
    size_t first = 0;
    for (size_t k = 0; k <= radices.size(); ++k) {
        // Dividing kMax tests for overflow without causing it; no radix may be 0. Radices 3 and 4
        // give the product 12, hence 3 bits.
        if (k == radices.size() || product > kMax / radices[k]) {
            if (k > first) blocks.push_back({first, k, FloorLog2(product)});
            first = k;
            product = 1;
        }
        if (k < radices.size()) product *= radices[k];
    }
    return blocks;
}

}  // namespace

int32_t CapacityBits(const std::vector<uint64_t>& radices) {
    int32_t bits = 0;
    for (const Block& block : Blocks(radices)) bits += block.bits;
    return bits;
}

std::vector<uint64_t> FormsOfBits(const std::vector<uint64_t>& radices, std::string_view bits) {
    std::vector<uint64_t> forms(radices.size(), 0);
    size_t taken = 0;
    for (const Block& block : Blocks(radices)) {
        Wide value = 0;
        for (int32_t j = 0; j < block.bits; ++j, ++taken) value = (value << 1) | Wide{taken < bits.size() && bits[taken] == '1'};
        // The last choice is the lowest digit and comes off first: "101" is 5, so radix 4 gets 1
        // and radix 3 gets 1.
        for (size_t k = block.end; k-- > block.first;) {
            forms[k] = static_cast<uint64_t>(value % radices[k]);
            value /= radices[k];
        }
    }
    return forms;
}

std::string BitsOfForms(const std::vector<uint64_t>& radices, const std::vector<uint64_t>& forms) {
    std::string bits;
    for (const Block& block : Blocks(radices)) {
        Wide value = 0;
        // The remainder keeps value below the block's product. Forms 2 and 3 give 11, whose low 3
        // bits are "011".
        for (size_t k = block.first; k < block.end; ++k) value = value * radices[k] + forms[k] % radices[k];
        for (int32_t j = block.bits; j-- > 0;) bits += static_cast<char>('0' + static_cast<int>((value >> j) & 1));
    }
    return bits;
}

}  // namespace tessel::carrier
