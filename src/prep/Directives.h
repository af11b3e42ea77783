#pragma once
// Where the directives of a file stand. An item never moves across one: what
// a directive defines or includes changes what the code after it means.
#include <cstdint>
#include <vector>

namespace tessel {

// Whether a directive begins at p with from <= p < to; starts ascending.
bool DirectiveBetween(const std::vector<int32_t>& starts, int32_t from, int32_t to);

}  // namespace tessel
