#pragma once
// Sets of words asked about nearly every token: a quick question turns most
// words that are not in a set away by their length and first and last bytes,
// before any hashing or comparing.
#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <unordered_set>

namespace tessel::safety {

class WordFilter {
public:
    void Add(std::string_view word) { slots_.set(Slot(word)); }
    // Holds every word of the other as well.
    void Absorb(const WordFilter& other) { slots_ |= other.slots_; }
    // False only for a word never added.
    bool MayHold(std::string_view word) const { return slots_.test(Slot(word)); }

private:
    static constexpr size_t kSlots = 4096;
    static size_t Slot(std::string_view word) {
        if (word.empty()) return 0;
        const size_t first = static_cast<unsigned char>(word.front());
        const size_t last = static_cast<unsigned char>(word.back());
        return (word.size() * 977 + first * 61 + last) % kSlots;
    }
    std::bitset<kSlots> slots_;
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

}  // namespace tessel::safety
