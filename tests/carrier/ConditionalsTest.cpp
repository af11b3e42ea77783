// Files with conditional compilation in the wide carrier: one row per case,
// with the radices of the choices found ("i++" is one choice of radix 3, two
// functions one of radix 2).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "carrier/Conditionals.h"
#include "carrier/WideCarrier.h"
#include "support/RoundTripFixtures.h"
#include "support/SourceRun.h"

namespace tessel::carrier {
namespace {

struct Row {
    const char* why;
    std::string source;
    std::vector<uint64_t> radices;
};

const std::string kTwoFunctions = "int g(void) {\n  return 1;\n}\nint f(void) {\n  return 2;\n}\n";
const std::string kWrapperOpen = "#ifdef __cplusplus\nextern \"C\" {\n#endif\n";
const std::string kWrapperClose = "#ifdef __cplusplus\n}\n#endif\n";

const std::vector<Row> kRows = {
    {"an include guard", "#ifndef G_H\n#define G_H\nvoid f(int i) { i++; }\n#endif\n", {3}},
    {"functions inside an include guard", "#ifndef G_H\n#define G_H\nint x;\n" + kTwoFunctions + "#endif\n", {2}},
    {"the linkage wrapper", kWrapperOpen + "void f(int i) { i++; }\n" + kWrapperClose, {3}},
    {"the linkage wrapper spelled with defined()",
     "#if defined(__cplusplus)\nextern \"C\" {\n#endif\nvoid f(int i) { i++; }\n#if defined(__cplusplus)\n}\n#endif\n",
     {3}},
    {"a configuration block before the code",
     "#ifdef BIG\n#define N 100\n#else\n#define N 10\n#endif\nvoid f(int i) { i++; }\n", {3}},
    {"a conditional in another function costs nothing; that function moves with it",
     "void g(void) {\n#ifdef X\n  h();\n#endif\n}\nvoid f(int i) { i++; }\n", {3, 2}},
    {"a conditional member of a namespace costs its functions nothing",
     "namespace N {\n#ifdef X\nint y;\n#endif\nvoid f(int i) { i++; }\n}\n", {3}},
    {"a section in the function that holds none of the choice's names",
     "void f(int i) {\n#ifdef X\n  g();\n#endif\n  i++;\n}\n", {3}},
    {"refused: a section in the function that holds the choice's name",
     "void f(int i) {\n#ifdef X\n  i = g();\n#endif\n  i++;\n}\n", {}},
    {"refused: a section in an inner block that holds the name",
     "void f(int i) {\n  {\n#ifdef X\n    Iter i;\n    g(i);\n#endif\n  }\n  i++;\n}\n", {}},
    {"refused: a directive spelled with blanks still counts",
     "void f(void) {\n# ifdef X\n  Iter i;\n#  else\n  int i = 0;\n#  endif\n  i++;\n}\n", {}},
    {"refused: a local declared in a section",
     "void f(void) {\n#ifdef X\n  Iter i;\n#else\n  int i = 0;\n#endif\n  i++;\n}\n", {}},
    {"refused: a function head in a section",
     "#ifdef X\nvoid f(Iter i)\n#else\nvoid f(int i)\n#endif\n{ i++; }\n", {}},
    {"refused: a function head written twice",
     "#ifdef X\nvoid f(int i) {\n#else\nvoid f(long i) {\n#endif\n  i++;\n}\nvoid g(int k) { k++; }\n", {}},
    {"refused: an if written twice",
     "void f(int i, int x) {\n#ifdef X\n  if (x) {\n#else\n  if (!x) {\n#endif\n    i++;\n  }\n}\nvoid g(int k) { k++; }\n",
     {}},
    {"refused: a conditional without its #endif", "#ifdef X\nvoid f(int i) { i++; }\n", {}},
    {"refused: an #endif without its #if", "void f(int i) { i++; }\n#endif\n", {}},
    {"refused: an #else without its #if", "#else\nvoid f(int i) { i++; }\n", {}},
    {"refused: wrapper halves of other conditions",
     kWrapperOpen + "void f(int i) { i++; }\n#ifdef OTHER\n}\n#endif\n", {}},
    {"refused: a wrapper half with an #else",
     "#ifdef __cplusplus\nextern \"C\" {\n#else\n#endif\nvoid f(int i) { i++; }\n" + kWrapperClose, {}},
    {"refused: a lone brace that is no linkage block",
     "#ifdef X\nnamespace N {\n#endif\nvoid f(int i) { i++; }\n#ifdef X\n}\n#endif\n", {}},
    {"a function whose body holds a whole conditional moves with it",
     "int x;\nint g(void) {\n#ifdef X\n  return 1;\n#endif\n  return 0;\n}\nint f(void) {\n  return 2;\n}\n", {2}},
    {"refused: a function whose head holds a conditional moves no other",
     "int x;\nint\n#ifdef X\ng\n#else\nh\n#endif\n(void) {\n  return 0;\n}\nint f(void) {\n  return 2;\n}\n", {}},
    {"refused: a directive inside a condition", "void f(int a, int b) { if (a <\n#define Q 1\n b) return; }\n", {}},
};

TEST(Conditionals, ChoicesStandWhereEveryConfigurationSeesTheSameCode) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(ViewWide(row.source).radices, row.radices);
    }
}

TEST(Conditionals, TheBranchesOfASoundFileBalance) {
    const auto sound = [](std::string_view text) { return ConditionalsAreSound(Tokenize(text)); };
    EXPECT_TRUE(sound("#if A\nint f(int a);\n#elif B\nint f(long a);\n#else\n#endif\n"));
    EXPECT_TRUE(sound("#if A\n#if B\nint x;\n#endif\n#endif\n"));
    EXPECT_FALSE(sound("#if A\nint a[] = {1,\n#else\nint a[] = {2,\n#endif\n3};\n"));
    EXPECT_FALSE(sound("#if A\n#if B\nint x;\n#endif\n"));
    EXPECT_FALSE(sound("int f(int a\n#ifdef X\n, int b)\n#else\n)\n#endif\n;\n"));
}

TEST(Conditionals, TheDescribedGroupsStayOutOfAConditionalFile) {
    const std::string body = "void f(void) {\n  int a;\n  int b;\n  int c;\n}\n";
    testing::SourceRun wide;
    wide.state.Carrier = CarrierKind::Wide;
    EXPECT_GT(wide.Capacity(body).TotalBits, 0);
    const SingleFileResult guarded = wide.Capacity("#ifndef G\n#define G\n" + body + "#endif\n");
    EXPECT_EQ(guarded.Outcome, FileOutcome::Finished);
    EXPECT_EQ(guarded.TotalBits, 0);
    // The basic carrier still refuses such a file.
    EXPECT_EQ(testing::SourceRun().Capacity("#ifndef G\n#define G\n" + body + "#endif\n").Outcome,
              FileOutcome::Skipped);
}

TEST(Conditionals, AConditionalFileGivesItsMessageBack) {
    const std::string source = "#ifndef G_H\n#define G_H\n" + kWrapperOpen + "int x;\n" + kTwoFunctions +
                               "void h(int i, int n) {\n  if (i < n) i++;\n}\n" + kWrapperClose + "#endif\n";
    testing::SourceRun run;
    run.state.Carrier = CarrierKind::Wide;
    // i < n, i++, and the order of three functions: 2 * 3 * 6 forms.
    ASSERT_EQ(ViewWide(source).radices, (std::vector<uint64_t>{2, 3, 6}));
    ASSERT_EQ(run.Capacity(source).TotalBits, 5);
    std::mt19937 random(16);
    for (int k = 0; k < 8; ++k) {
        const std::string message = testing::RandomBits(random, 5);
        const SingleFileResult written = run.Write(source, message);
        ASSERT_EQ(written.Outcome, FileOutcome::Finished);
        EXPECT_EQ(run.Read(written.Output).Bits, message);
    }
}

}  // namespace
}  // namespace tessel::carrier
