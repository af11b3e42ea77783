#pragma once
// The word sets of the wide carrier: fixed ones, and one that holds a
// file's macros.
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "safety/WordFilter.h"

namespace tessel::carrier {

using WordSet = safety::WordSet;

// A set that holds its words, asked as a std::set is.
class OwnedWordSet {
public:
    void insert(std::string word) {
        filter_.Add(word);
        words_.insert(std::move(word));
    }
    size_t count(std::string_view word) const { return filter_.MayHold(word) && words_.count(word) != 0 ? 1 : 0; }
    bool empty() const { return words_.empty(); }
    const std::set<std::string, std::less<>>& Words() const { return words_; }

private:
    std::set<std::string, std::less<>> words_;
    safety::WordFilter filter_;
};

}  // namespace tessel::carrier
