#pragma once
// Whether a directive stands between two positions of a text.
#include <cstdint>
#include <vector>

namespace tessel {

// starts: the position of each directive's '#', ascending. True when one of
// them lies at p with from <= p < to.
bool DirectiveBetween(const std::vector<int32_t>& starts, int32_t from, int32_t to);

}  // namespace tessel
