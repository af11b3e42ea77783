// The quick question before a word set is searched may let a stranger in,
// but must never turn away a word it was given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "safety/WordFilter.h"

namespace tessel::safety {
namespace {

TEST(WordFilter, NeverTurnsAwayAWordItWasGiven) {
    std::vector<std::string> words = {"", "a", "_", "\xff", "int", "yaml_char_t", std::string(300, 'x'), "a b"};
    for (int i = 0; i < 2000; ++i) words.push_back("name" + std::to_string(i * 7919));
    WordFilter filter;
    for (const std::string& word : words) filter.Add(word);
    for (const std::string& word : words) EXPECT_TRUE(filter.MayHold(word)) << word;
}

TEST(WordFilter, TurnsAwayWordsOfAnotherShape) {
    WordFilter filter;
    for (const char* word : {"size_t", "FILE", "uint32_t"}) filter.Add(word);
    for (const char* word : {"", "x", "count", "size", "file", "uint32_tt"}) EXPECT_FALSE(filter.MayHold(word)) << word;
}

}  // namespace
}  // namespace tessel::safety
