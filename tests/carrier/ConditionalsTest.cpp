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

// One file text and the radices its wide view must report. The table goes through ViewWide alone
// and pins which choices are found; the later tests carry sources of the same kind through
// SourceRun, where capacity, writing and reading have to agree on those choices. The bits follow
// from the product of the radices: 2 * 3 * 6 = 36 forms give 5 bits.
struct Row {
    const char* why;
    std::string source;
    // In the order the view lists them: choices inside functions come before the order of those
    // functions, as {3, 2} for an i++ and two movable functions. Empty means that no choice at all
    // was found in the file.
    std::vector<uint64_t> radices;
};

// Neither body names the other function and each function has its lines to itself, so their order
// is a free choice with 2! = 2 forms. On one shared line, or with one calling the other, the pair
// would count for nothing.
const std::string kTwoFunctions = "int g(void) {\n  return 1;\n}\nint f(void) {\n  return 2;\n}\n";
// Each half is a complete conditional of its own, yet its brace pairs with one in the other half,
// under the same condition. The three strings must stay above kRows, whose initializer joins them:
// objects of one translation unit are initialized in the order of their definitions.
const std::string kWrapperOpen = "#ifdef __cplusplus\nextern \"C\" {\n#endif\n";
const std::string kWrapperClose = "#ifdef __cplusplus\n}\n#endif\n";

// Many rows put a second function behind the damaged one to show how far the damage reaches. With
// f's i++ and g's k++ both usable there would be two radices of 3; an expected {3} means that f is
// left alone and g still counts, while {} means that g was lost too and the whole file holds
// nothing. Rows with a single function can't tell these two apart.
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
    {"a function head written twice costs that function only",
     "#ifdef X\nvoid f(int i) {\n#else\nvoid f(long i) {\n#endif\n  i++;\n}\nvoid g(int k) { k++; }\n", {3}},
    {"an if written twice costs its function only",
     "void f(int i, int x) {\n#ifdef X\n  if (x) {\n#else\n  if (!x) {\n#endif\n    i++;\n  }\n}\nvoid g(int k) { k++; }\n",
     {3}},
    {"a condition's head written twice costs its function only",
     "void f(int i, int x) {\n#if A\n  if (x > 0\n#else\n  if (x < 0\n#endif\n      && i) i++;\n}\nvoid g(int k) { k++; }\n",
     {3}},
    {"a try split from its catch costs its function only",
     "void f(int i) {\n#ifndef NOEX\n  try {\n#endif\n    i++;\n#ifndef NOEX\n  } catch (...) {\n  }\n#endif\n  i++;\n}\n"
     "void g(int k) { k++; }\n",
     {3}},
    {"a namespace closed and reopened in one branch costs both namespaces",
     "namespace N {\nvoid a(int i) { i++; }\n#ifndef X\n}\nnamespace M {\n#else\n#endif\nvoid b(int k) { k++; }\n}\n"
     "void c(int j) { j++; }\n",
     {3}},
    {"the branch that closes and reopens the namespace is the one read, wherever it stands",
     "namespace N {\nvoid a(int i) { i++; }\n#ifdef X\n#else\n}\nnamespace M {\n#endif\nvoid b(int k) { k++; }\n}\n"
     "void c(int j) { j++; }\n",
     {3}},
    {"a head written twice in a class costs the class",
     "struct S {\n  void a(int i) { i++; }\n#ifdef X\n  void b(int k) {\n#else\n  void b(long k) {\n#endif\n    k++;\n  }\n};\n"
     "void c(int j) { j++; }\n",
     {3}},
    {"an uneven conditional inside an even branch",
     "#ifdef Y\nvoid f(int i) {\n#ifdef X\n  if (i) {\n#else\n  if (!i) {\n#endif\n    i++;\n  }\n}\n#endif\nvoid g(int k) { k++; }\n",
     {3}},
    {"a brace in #if 0 is in no configuration",
     "#ifdef __cplusplus\nextern \"C\"\n{\n#endif\n#if 0\n} /* unconfuse xcode */\n#endif\nvoid f(int i) { i++; }\n" +
         kWrapperClose,
     {3}},
    {"the #else of an #if 0 is in every configuration",
     "void f(int i) {\n#if 0\n  if (i) {\n#else\n  {\n#endif\n    i++;\n  }\n}\n", {3}},
    {"refused: an #if 0 with an #elif is read as any other conditional",
     "void f(int i) {\n#if 0\n  if (i) {\n#elif A\n  {\n#endif\n    i++;\n  }\n}\n", {}},
    {"refused: a typedef that the hidden branch makes otherwise",
     "#ifdef X\ntypedef int T;\nvoid f(T i) {\n#else\ntypedef struct Big T;\nvoid f(T i) {\n#endif\n}\n"
     "void g(void) { T t = 0; t++; }\n",
     {}},
    {"refused: #define lines with the hidden branch's code between them",
     "#if A\nvoid f(int i) {\n#else\n#define P 1\nint y = Q;\n#define Q 2\nvoid f(int i) {\n#endif\n  i++;\n}\n", {}},
    {"refused: branches that leave other brackets open",
     "void f(int i) {\n#ifdef X\n  if (i) {\n#else\n  if (i) { {\n#endif\n    i++;\n  }\n}\nvoid g(int k) { k++; }\n", {}},
    {"refused: an uneven conditional without #else",
     "#ifdef X\nvoid f(int i) {\n#elif Y\nvoid f(long i) {\n#endif\n  i++;\n}\nvoid g(int k) { k++; }\n", {}},
    {"refused: a try split from its catch with a #define between",
     "void f(int i) {\n#ifndef NOEX\n  try {\n#endif\n#define NOEX\n    i++;\n#ifndef NOEX\n  } catch (...) {\n  }\n#endif\n}\n"
     "void g(int k) { k++; }\n",
     {}},
    {"refused: halves of one condition in different sections",
     "void f(int i) {\n#ifdef A\n#ifndef NOEX\n  try {\n#endif\n#endif\n    i++;\n#ifndef NOEX\n  } catch (...) {\n  }\n#endif\n}\n"
     "void g(int k) { k++; }\n",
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

// Just the radices are compared, since what matters here is whether a choice survives the
// directives around it, not which form the source holds. A mismatch is recorded with the row's
// reason, and the remaining rows still run.
TEST(Conditionals, ChoicesStandWhereEveryConfigurationSeesTheSameCode) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(ViewWide(row.source).radices, row.radices);
    }
}

// Soundness asks more than that the directives pair up: a branch must also close the brackets it
// opens and no others. An empty #else branch and nested conditionals pass.
TEST(Conditionals, TheBranchesOfASoundFileBalance) {
    const auto sound = [](std::string_view text) { return ConditionalsAreSound(Tokenize(text)); };
    EXPECT_TRUE(sound("#if A\nint f(int a);\n#elif B\nint f(long a);\n#else\n#endif\n"));
    EXPECT_TRUE(sound("#if A\n#if B\nint x;\n#endif\n#endif\n"));
    // Both branches leave the same one brace open, so either configuration would parse; it is
    // still unsound, because the closing brace stands after the #endif.
    EXPECT_FALSE(sound("#if A\nint a[] = {1,\n#else\nint a[] = {2,\n#endif\n3};\n"));
    EXPECT_FALSE(sound("#if A\n#if B\nint x;\n#endif\n"));
    // The reverse of the array case: the parenthesis opens before the #ifdef and each branch
    // closes it.
    EXPECT_FALSE(sound("int f(int a\n#ifdef X\n, int b)\n#else\n)\n#endif\n;\n"));
}

TEST(Conditionals, TheDescribedGroupsStayOutOfAConditionalFile) {
    const std::string body = "void f(void) {\n  int a;\n  int b;\n  int c;\n}\n";
    testing::SourceRun wide;
    wide.state.Carrier = CarrierKind::Wide;
    // The control: the bare body has capacity, so the 0 bits below come from the guard around it
    // and not from a body without choices.
    EXPECT_GT(wide.Capacity(body).TotalBits, 0);
    const SingleFileResult guarded = wide.Capacity("#ifndef G\n#define G\n" + body + "#endif\n");
    EXPECT_EQ(guarded.Outcome, FileOutcome::Finished);
    EXPECT_EQ(guarded.TotalBits, 0);
    // The basic carrier still refuses such a file.
    EXPECT_EQ(testing::SourceRun().Capacity("#ifndef G\n#define G\n" + body + "#endif\n").Outcome,
              FileOutcome::Skipped);
}

// Fills the source to its exact capacity and reads it back. Read receives the written text alone,
// so the message has to be recoverable without the source. A failed ASSERT returns from this
// helper, not from the test that called it, and needs the helper to return void.
void ExpectMessagesBack(const std::string& source, int bits) {
    testing::SourceRun run;
    run.state.Carrier = CarrierKind::Wide;
    ASSERT_EQ(run.Capacity(source).TotalBits, bits);
    std::mt19937 random(16);
    for (int k = 0; k < 8; ++k) {
        const std::string message = testing::RandomBits(random, bits);
        const SingleFileResult written = run.Write(source, message);
        ASSERT_EQ(written.Outcome, FileOutcome::Finished);
        EXPECT_EQ(run.Read(written.Output).Bits, message);
    }
}

TEST(Conditionals, AConditionalFileGivesItsMessageBack) {
    // The wrapper sits inside the guard, so the choices must survive two kinds of conditional at
    // once, and h adds choices within a body to the order of the functions.
    const std::string source = "#ifndef G_H\n#define G_H\n" + kWrapperOpen + "int x;\n" + kTwoFunctions +
                               "void h(int i, int n) {\n  if (i < n) i++;\n}\n" + kWrapperClose + "#endif\n";
    // i < n, i++, and the order of three functions: 2 * 3 * 6 forms.
    ASSERT_EQ(ViewWide(source).radices, (std::vector<uint64_t>{2, 3, 6}));
    // 36 forms lie between 2^5 = 32 and 2^6 = 64, so 5 whole bits fit.
    ExpectMessagesBack(source, 5);
}

TEST(Conditionals, AFileWithASplitConstructGivesItsMessageBack) {
    // Both branches of the #ifdef open the if's block and one brace closes it. The guard's own
    // #define G_H is not part of the run, so A and B alone give 2! = 2 orders, and with f fixed in
    // place g has no partner to change places with.
    const std::string source =
        "#ifndef G_H\n#define G_H\n#define A 1\n#define B 2\n"
        "void f(int i, int x) {\n#ifdef X\n  if (x) {\n#else\n  if (!x) {\n#endif\n    i++;\n  }\n}\n"
        "void g(int k, int n) {\n  if (k < n) k++;\n}\n#endif\n";
    // The #define run, k < n and k++ (f's i++ stays): 2 * 2 * 3 forms.
    ASSERT_EQ(ViewWide(source).radices, (std::vector<uint64_t>{2, 2, 3}));
    // 12 forms lie between 2^3 = 8 and 2^4 = 16, so 3 bits fit; f's i++ as a further factor of 3
    // would have made it 36 forms and 5 bits.
    ExpectMessagesBack(source, 3);
}

}  // namespace
}  // namespace tessel::carrier
