#pragma once
// Sets of words asked about nearly every token: most tokens are turned away
// by their length or first byte before any hashing or comparing.
#include <bitset>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace tessel::carrier {

// Whether a word may be one of those added: false for most others.
class WordFilter {
public:
    void Add(std::string_view word) {
        if (word.size() < kLengths) lengths_.set(word.size());
        if (!word.empty()) firsts_.set(static_cast<unsigned char>(word[0]));
    }
    bool MayHold(std::string_view word) const {
        if (word.size() < kLengths && !lengths_.test(word.size())) return false;
        return word.empty() || firsts_.test(static_cast<unsigned char>(word[0]));
    }

private:
    static constexpr size_t kLengths = 32;  // longer words skip the length filter
    std::bitset<kLengths> lengths_;
    std::bitset<256> firsts_;
};

// A fixed set, of words that live as long as the program.
class WordSet {
public:
    WordSet(std::initializer_list<std::string_view> words) : words_(words) {
        for (const std::string_view word : words) filter_.Add(word);
    }

    bool Contains(std::string_view word) const { return filter_.MayHold(word) && words_.count(word) != 0; }

private:
    std::unordered_set<std::string_view> words_;
    WordFilter filter_;
};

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
    WordFilter filter_;
};

}  // namespace tessel::carrier
