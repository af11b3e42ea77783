#pragma once
// Runs of items whose order the compiler does not care about. An item is
// free when no other item of its run names it and it names no other; the
// free items change places among the places they hold, in groups of at most
// 20 consecutive free items. A group of k items is one choice of radix k!;
// its form is the lexicographic rank of the order of the items' keys, the
// ascending order (by bytes) being form 0. A group with two equal keys is
// not taken.
#include <string>
#include <string_view>
#include <vector>

#include "carrier/Choice.h"

namespace tessel::carrier {

struct RunItem {
    int32_t begin = 0;  // the bytes that move with the item, end excluded
    int32_t end = 0;
    std::string key;
    bool free = false;
};

void AddRunChoices(std::string_view text, const std::vector<RunItem>& items, Choices& out);

// The rank of an order (order[i]: the canonical index of the item at place i).
uint64_t RankOfOrder(const std::vector<size_t>& order);
std::vector<size_t> OrderOfRank(uint64_t rank, size_t count);

}  // namespace tessel::carrier
