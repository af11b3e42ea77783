#include "carrier/BraceNesting.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace tessel::carrier {

// Braces are few among a file's bytes: each is found by a byte search and
// taken where a token begins (not inside a comment or a literal).
BraceNesting::BraceNesting(const Tokens& t) {
    constexpr size_t kNone = std::string_view::npos;
    size_t open = t.text.find('{');
    size_t close = t.text.find('}');
    auto token = t.list.begin();
    while (open != kNone || close != kNone) {
        const size_t at = std::min(open, close);
        token = std::lower_bound(token, t.list.end(), at,
                                 [](const Token& k, size_t offset) { return static_cast<size_t>(k.begin) < offset; });
        if (token != t.list.end() && static_cast<size_t>(token->begin) == at)
            Note(static_cast<int32_t>(token - t.list.begin()), t.text[at]);
        (at == open ? open : close) = t.text.find(t.text[at], at + 1);
    }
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
