// The brackets of a text pair as a compiler pairs them: literals hold none,
// and one closer of the wrong kind leaves the text incomplete.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "carrier/Tokens.h"

namespace tessel::carrier {
namespace {

// The size check comes first, so t[0] is not read from an empty token, and a quoted bracket such
// as "(" is no bracket because its token also holds the quotes.
bool IsBracket(std::string_view t) { return t.size() == 1 && std::string_view("([{)]}").find(t[0]) != std::string_view::npos; }

// Falls through to '}' for whatever is not '(' or '[', so it must be given an opener.
char CloserOf(char open) { return open == '(' ? ')' : open == '[' ? ']' : '}'; }

TEST(Tokens, BracketsPairByKindAndNesting) {
    struct Case {
        const char* text;
        bool complete;
    };
    const Case cases[] = {
        {"f(a[i]){x;}", true},  {"(]", false},         {"([)]", false}, {")", false},
        {"(((", false},         {"a<b>c;", true},      {"s = \"(\" ')' ( );", true},
        {"", true},             {"{[()]}{}", true},    {"x = y[0]]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Tokens tokens = Tokenize(c.text);
        EXPECT_EQ(tokens.complete, c.complete);
        if (!c.complete) continue;
        for (int32_t i = 0; i < tokens.Size(); ++i) {
            const std::string_view t = tokens.Text(i);
            if (!IsBracket(t)) {
                EXPECT_EQ(tokens.Partner(i), -1) << i;
                continue;
            }
            const int32_t partner = tokens.Partner(i);
            ASSERT_GE(partner, 0) << i;
            // Partners must point at each other, so the smaller index is the opener: in "{[()]}{}"
            // tokens 0 and 5 pair, 1 and 4, 2 and 3, then 6 and 7.
            EXPECT_EQ(tokens.Partner(partner), i);
            const int32_t open = std::min(i, partner);
            EXPECT_EQ(tokens.Text(std::max(i, partner))[0], CloserOf(tokens.Text(open)[0])) << i;
        }
    }
}

}  // namespace
}  // namespace tessel::carrier
