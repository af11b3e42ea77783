// The blocks around a token, found from the "{" tokens alone, must be those
// that a stack of the open braces gives at every token, nested, side by
// side, or out of balance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carrier/BraceNesting.h"
#include "carrier/Tokens.h"

namespace tessel::carrier {
namespace {

// The "{" of the innermost open block at each token, by a stack.
std::vector<int32_t> ByStack(const Tokens& t) {
    std::vector<int32_t> around;
    std::vector<int32_t> open;
    for (int32_t i = 0; i < t.Size(); ++i) {
        if (t.Is(i, "}") && !open.empty()) open.pop_back();
        around.push_back(open.empty() ? -1 : open.back());
        if (t.Is(i, "{")) open.push_back(i);
    }
    return around;
}

TEST(BraceNesting, EveryTokenHasTheBlockThatAStackGives) {
    const std::vector<std::string> sources = {
        "int a;",
        "int f(void) { return 1; }",
        "namespace n { struct s { int f() { if (x) { y(); } else { z(); } return 0; } }; } int after;",
        "void f() { {} {} { { } a; } b; } { c; }",
        "void f() { a; } } } int stray; { { open",
        "} x { y } } { z",
        "struct a { int b[2] = {1, {2}}; }; struct c { };",
        "void f() { /* } { */ g(\"}{\", '{'); // }\n {} }\n#define OPEN {\nint x;",
        "{",
        "}",
        "",
    };
    for (const std::string& source : sources) {
        const Tokens t = Tokenize(source);
        const std::vector<int32_t> expected = ByStack(t);
        const BraceNesting braces(t);
        for (int32_t i = 0; i < t.Size(); ++i) {
            EXPECT_EQ(braces.Around(i), expected[static_cast<size_t>(i)]) << source << " at token " << i;
            EXPECT_EQ(braces.AtOutermostLevel(i), expected[static_cast<size_t>(i)] < 0) << source << " at token " << i;
        }
    }
}

TEST(BraceNesting, NothingNotedHoldsNoBlock) {
    const BraceNesting braces;
    for (const int32_t i : {0, 5, 1000}) EXPECT_EQ(braces.Around(i), -1);
}

}  // namespace
}  // namespace tessel::carrier
