#pragma once
// A fixed set of words asked about nearly every token: most tokens are
// turned away by their length or first byte before any hashing.
#include <bitset>
#include <initializer_list>
#include <string_view>
#include <unordered_set>

namespace tessel::carrier {

class WordSet {
public:
    WordSet(std::initializer_list<std::string_view> words) : words_(words) {
        for (const std::string_view word : words) {
            if (word.size() < kLengths) lengths_.set(word.size());
            if (!word.empty()) firsts_.set(static_cast<unsigned char>(word[0]));
        }
    }

    bool Contains(std::string_view word) const {
        if (word.size() < kLengths && !lengths_.test(word.size())) return false;
        if (!word.empty() && !firsts_.test(static_cast<unsigned char>(word[0]))) return false;
        return words_.count(word) != 0;
    }

private:
    static constexpr size_t kLengths = 32;  // longer words skip the length filter
    std::unordered_set<std::string_view> words_;
    std::bitset<kLengths> lengths_;
    std::bitset<256> firsts_;
};

}  // namespace tessel::carrier
