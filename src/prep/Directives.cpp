/*
 * Binary search for the first start not before from, which must precede to.
 */
#include "prep/Directives.h"

#include <algorithm>

namespace tessel {

bool DirectiveBetween(const std::vector<int32_t>& starts, int32_t from, int32_t to) {
    const auto first = std::lower_bound(starts.begin(), starts.end(), from);
    return first != starts.end() && *first < to;
}

}  // namespace tessel
