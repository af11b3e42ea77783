// The word sets of the walk (fixed, and the ones that hold a file's macros): the quick filters by length and first byte must
// never turn away a member, nor let in a word that is not one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "carrier/WordSet.h"

namespace tessel::carrier {
namespace {

TEST(WordSet, HoldsExactlyItsWords) {
    const std::string longWord(40, 'x');
    const std::string otherLongWord(40, 'y');
    const std::string longerWord(41, 'x');
    const WordSet set = {"class", "struct", "&", "&&", "", longWord};
    OwnedWordSet owned;
    for (const std::string_view word : {std::string_view("class"), std::string_view("struct"), std::string_view("&"),
                                        std::string_view("&&"), std::string_view(""), std::string_view(longWord)})
        owned.insert(std::string(word));
    struct Case {
        std::string_view word;
        bool held;
    };
    const Case cases[] = {
        {"class", true},   {"struct", true},  {"&", true},     {"&&", true},
        {"", true},        {longWord, true},  {"clast", false}, {"strucT", false},
        {"Class", false},  {"cl", false},     {"&=", false},    {"|", false},
        {"classes", false}, {otherLongWord, false}, {longerWord, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set.Contains(c.word), c.held) << '"' << c.word << '"';
        EXPECT_EQ(owned.count(c.word), c.held ? 1U : 0U) << '"' << c.word << '"';
    }
}

TEST(WordSet, AnEmptySetHoldsNothing) {
    const WordSet set = {};
    const OwnedWordSet owned;
    EXPECT_TRUE(owned.empty());
    for (const std::string_view word : {"", "a", "class"}) {
        EXPECT_FALSE(set.Contains(word)) << word;
        EXPECT_EQ(owned.count(word), 0U) << word;
    }
}

}  // namespace
}  // namespace tessel::carrier
