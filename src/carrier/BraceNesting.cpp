#include "carrier/BraceNesting.h"

#include <algorithm>
#include <limits>

namespace tessel::carrier {

BraceNesting::BraceNesting(const Tokens& t) {
    for (int32_t i = 0; i < t.Size(); ++i) Note(i, t.text[static_cast<size_t>(t.list[static_cast<size_t>(i)].begin)]);
}

void BraceNesting::Open(int32_t i) {
    parents_.push_back(open_.empty() ? -1 : open_.back());
    open_.push_back(static_cast<int32_t>(opens_.size()));
    opens_.push_back(i);
    closes_.push_back(std::numeric_limits<int32_t>::max());
}

void BraceNesting::Close(int32_t i) {
    closes_[static_cast<size_t>(open_.back())] = i;
    open_.pop_back();
}

// The blocks open at i are the last "{" before it and those around it that
// no "}" up to i has closed: they close innermost first.
int32_t BraceNesting::Around(int32_t i) const {
    auto k = static_cast<int32_t>(std::lower_bound(opens_.begin(), opens_.end(), i) - opens_.begin()) - 1;
    while (k >= 0 && closes_[static_cast<size_t>(k)] <= i) k = parents_[static_cast<size_t>(k)];
    return k < 0 ? -1 : opens_[static_cast<size_t>(k)];
}

}  // namespace tessel::carrier
