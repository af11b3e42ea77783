// Which function definitions of a file or namespace level change places,
// and which stay: every row is a whole program, and every order that the
// wide carrier may write must build and behave as the source does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramForms.h"

namespace tessel::testing {
namespace {

// Functions whose bodies hold whole conditionals, for a program that
// defines VERBOSE and one that does not.
const std::string kConfiguredBodies =
     "static int start(void) {\n"
     "#ifdef VERBOSE\n  return 10;\n#else\n  return 1;\n#endif\n}\n"
     "static int middle(void) {\n"
     "#if defined(VERBOSE) && VERBOSE > 0\n  return 20;\n#elif 0\n  return 0;\n#endif\n  return 2;\n}\n"
     "static int last(void) {\n  return 3;\n}\n"
     "static const int end_of_run = 0;\n"
     "int main(void) {\n  printf(\"%d %d %d\\n\", start(), middle(), last());\n  return 0;\n}\n";

// The columns hold what the row shows, true for C++ or false for C, the source, and the numbers of
// orders expected. A run of n functions that may trade places freely counts n!, so {2} stands for
// two movers, {6} for three and {24} for four; {} means that no function has a partner to swap
// with. main is counted too: the row with prototypes for every callee moves sum, twice, thrice and
// main, hence 24. A constant such as end_of_run closes the run before main and keeps it out of the
// count. Line breaks inside a source matter, because some rows read their own line number.
const std::vector<ProgramCase> kPrograms = {
    {"a parameter that defaults to the caller's line, through a macro in parentheses, keeps the callers", true,
     "#include <cstdio>\n"
     "#define HERE (__builtin_LINE() + 0)\n"
     "static int where(int base, int line = (HERE)) {\n  return base + line;\n}\n"
     "static int one() {\n  return where(1);\n}\n"
     "static int two() {\n  return where(2);\n}\n"
     "static int three() {\n  return 3;\n}\n"
     "static int four() {\n  return 4;\n}\n"
     "static const int end_of_run = 0;\n"
     "int main() {\n  std::printf(\"%d %d %d %d\\n\", one(), two(), three(), four());\n}\n",
     {2}},
    {"prototypes declare every callee, so all four may move", false,
     "#include <stdio.h>\n"
     "static int sum(int a);\n"
     "static int twice(int x);\n"
     "static int thrice(int);\n"
     "static int sum(int a) {\n  return twice(a) + thrice(a);\n}\n"
     "static int twice(int x) {\n  return 2 * x;\n}\n"
     "static int thrice(int x) {\n  return 3 * x;\n}\n"
     "int main(void) {\n  printf(\"%d\\n\", sum(2));\n  return 0;\n}\n",
     {24}},
    {"without a prototype a caller stays after its callee", false,
     "#include <stdio.h>\n"
     "static int twice(int x) {\n  return 2 * x;\n}\n"
     "static int sum(int a) {\n  return twice(a) + 1;\n}\n"
     "static int unused(int a) {\n  return a;\n}\n"
     "int main(void) {\n  printf(\"%d %d\\n\", sum(2), unused(1));\n  return 0;\n}\n",
     {2}},
    {"a callee that opens the run and a caller that closes it stay; the others move between them", false,
     "#include <stdio.h>\n"
     "static int unit(void) {\n  return 1;\n}\n"
     "static int two(void) {\n  return unit() + 1;\n}\n"
     "static int three(void) {\n  return unit() + 2;\n}\n"
     "static int middle(void) {\n  return 9;\n}\n"
     "static int four(void) {\n  return middle() - 5;\n}\n"
     "int main(void) {\n  printf(\"%d %d %d\\n\", two(), three(), four());\n  return 0;\n}\n",
     {2}},
    {"a prototype without parameters declares no prototype", false,
     "#include <stdio.h>\n"
     "static int half();\n"
     "static int use(void) {\n  return half(5);\n}\n"
     "static int half(int x) {\n  return x / 2;\n}\n"
     "static int other(void) {\n  return 7;\n}\n"
     "int main(void) {\n  printf(\"%d\\n\", use());\n  return other() - 7;\n}\n",
     {2}},
    {"an unnamed namespace before its callers stays where it is", true,
     "#include <cstdio>\n"
     "int caller();\nint second();\n"
     "namespace {\n"
     "int helper() { return 1; }\n"
     "}\n"
     "int caller() {\n  return helper() + 1;\n}\n"
     "int second() {\n  return helper() + 2;\n}\n"
     "int main() { std::printf(\"%d\\n\", caller() + second()); }\n",
     {6}},
    {"an extern \"C\" block before its callers stays where it is", true,
     "#include <cstdio>\n"
     "int caller();\nint second();\n"
     "extern \"C\" {\n"
     "int c_helper(void) { return 3; }\n"
     "}\n"
     "int caller() {\n  return c_helper() + 1;\n}\n"
     "int second() {\n  return c_helper() + 2;\n}\n"
     "int main() { std::printf(\"%d\\n\", caller() + second()); }\n",
     {6}},
    {"a named namespace before its callers stays where it is", true,
     "#include <cstdio>\n"
     "int caller();\nint second();\n"
     "namespace tools { int helper() { return 4; } }\n"
     "int caller() {\n  return tools::helper() + 1;\n}\n"
     "int second() {\n  return tools::helper() + 2;\n}\n"
     "int main() { std::printf(\"%d\\n\", caller() + second()); }\n",
     {6}},
    {"a prototype in a conditional section declares nothing for the other configuration", false,
     "#include <stdio.h>\n"
     "static int sum(int a);\n"
     "#ifdef FAST\nstatic int twice(int x);\n#endif\n"
     "static const int unit = 1;\n"
     "static int twice(int x) {\n  return 2 * x;\n}\n"
     "static int sum(int a) {\n  return twice(a) + 1;\n}\n"
     "int main(void) {\n  printf(\"%d\\n\", sum(2));\n  return 0;\n}\n",
     {}},
    {"a conditional section that closes before the run leaves its prototypes in force", false,
     "#include <stdio.h>\n"
     "static int sum(int a);\nstatic int twice(int x);\n"
     "#ifdef LOUD\n#define NOTE 1\n#else\n#define NOTE 0\n#endif\n"
     "static const int unit = 1;\n"
     "static int sum(int a) {\n  return twice(a) + NOTE * unit;\n}\n"
     "static int twice(int x) {\n  return 2 * x;\n}\n"
     "int main(void) {\n  printf(\"%d\\n\", sum(2));\n  return 0;\n}\n",
     {6}},
    {"a callee reached only through a macro", false,
     "#include <stdio.h>\n"
     "#define TWICE(x) twice(x)\n"
     "static int twice(int x) {\n  return 2 * x;\n}\n"
     "static int sum(int a) {\n  return TWICE(a) + 1;\n}\n"
     "int main(void) {\n  printf(\"%d\\n\", sum(2));\n  return 0;\n}\n",
     {}},
    {"a callee reached through two macros", false,
     "#include <stdio.h>\n"
     "#define TWICE(x) twice(x)\n"
     "#define AGAIN(x) TWICE(x)\n"
     "static int twice(int x) {\n  return 2 * x;\n}\n"
     "static int sum(int a) {\n  return AGAIN(a) + 1;\n}\n"
     "int main(void) {\n  printf(\"%d\\n\", sum(2));\n  return 0;\n}\n",
     {}},
    {"__LINE__ through a macro keeps its function; the others move", false,
     "#include <stdio.h>\n"
     "#define HERE __LINE__\n"
     "static int one(void);\nstatic int two(void);\n"
     "static int where(void) {\n  return HERE;\n}\n"
     "static int one(void) {\n  return 1;\n}\n"
     "static int two(void) {\n  return 2;\n}\n"
     "int main(void) {\n  printf(\"%d %d %d\\n\", where(), one(), two());\n  return 0;\n}\n",
     {6}},
    {"a macro call of a header the tool cannot read keeps its user; constants do not", false,
     "#include <limits.h>\n#include <stdio.h>\n#include \"stdint.h\"\n"
     "static int two(void);\nstatic int three(void);\n"
     "static int mode(void) {\n  return (int)INT64_C(5);\n}\n"
     "static int two(void) {\n  return INT_MAX > _IONBF ? 2 : 0;\n}\n"
     "static int three(void) {\n  return 3;\n}\n"
     "int main(void) {\n  printf(\"%d %d %d\\n\", mode(), two(), three());\n  return 0;\n}\n",
     {6}},
    {"the standard headers hide no macro: a capitalised call moves", false,
     "#include <assert.h>\n#include <complex.h>\n#include <ctype.h>\n#include <errno.h>\n#include <fenv.h>\n"
     "#include <float.h>\n#include <inttypes.h>\n#include <iso646.h>\n#include <limits.h>\n#include <locale.h>\n"
     "#include <math.h>\n#include <setjmp.h>\n#include <signal.h>\n#include <stdalign.h>\n#include <stdarg.h>\n"
     "#include <stdatomic.h>\n#include <stdbool.h>\n#include <stddef.h>\n#include <stdint.h>\n#include <stdio.h>\n"
     "#include <stdlib.h>\n#include <stdnoreturn.h>\n#include <string.h>\n#include <tgmath.h>\n#include <threads.h>\n"
     "#include <time.h>\n#include <uchar.h>\n#include <wchar.h>\n#include <wctype.h>\n"
     "static int ABS(int x) {\n  return x < 0 ? -x : x;\n}\n"
     "static int one(void);\nstatic int two(void);\n"
     "static int one(void) {\n  return ABS(-1);\n}\n"
     "static int two(void) {\n  return 2;\n}\n"
     "int main(void) {\n  printf(\"%d %d\\n\", one(), two());\n  return 0;\n}\n",
     {6}},
    {"__builtin_LINE() through a macro", false,
     "#include <stdio.h>\n"
     "#define LINE_NOW() __builtin_LINE()\n"
     "static int one(void) {\n  return 1;\n}\n"
     "static int where(void) {\n  return LINE_NOW();\n}\n"
     "int main(void) {\n  printf(\"%d %d\\n\", where(), one());\n  return 0;\n}\n",
     {}},
    {"assert through a macro", false,
     "#include <assert.h>\n#include <stdio.h>\n"
     "#define CHECK(x) assert(x)\n"
     "static int one(void) {\n  return 1;\n}\n"
     "static int checked(int x) {\n  CHECK(x > 0);\n  return x;\n}\n"
     "int main(void) {\n  printf(\"%d %d\\n\", checked(1), one());\n  return 0;\n}\n",
     {}},
    {"constructors behind a macro run in the order of their definitions", false,
     "#include <stdio.h>\n"
     "#define AT_START __attribute__((constructor))\n"
     "AT_START static void first(void) {\n  puts(\"first\");\n}\n"
     "AT_START static void second(void) {\n  puts(\"second\");\n}\n"
     "int main(void) {\n  return 0;\n}\n",
     {}},
    {"a vendor attribute in brackets", true,
     "#include <cstdio>\n"
     "[[gnu::constructor]] static void first() {\n  std::puts(\"first\");\n}\n"
     "[[gnu::constructor]] static void second() {\n  std::puts(\"second\");\n}\n"
     "int main() { return 0; }\n",
     {}},
    {"a pragma operator changes what follows it", false,
     "#include <stdio.h>\n"
     "#define QUIET_REST _Pragma(\"GCC diagnostic ignored \\\"-Wunused-variable\\\"\")\n"
     "static int one(void) {\n  QUIET_REST\n  return 1;\n}\n"
     "static int two(void) {\n  return 2;\n}\n"
     "int main(void) {\n  printf(\"%d %d\\n\", one(), two());\n  return 0;\n}\n",
     {}},
    {"standard attributes do not keep a function", true,
     "#include <cstdio>\n"
     "[[nodiscard]] static int one() {\n  return 1;\n}\n"
     "[[maybe_unused]] static int two() {\n  return 2;\n}\n"
     "static const int end_of_run = 0;\n"
     "int main() { std::printf(\"%d\\n\", one()); }\n",
     {2}},
    {"a default argument that reports its caller's line", true,
     "#include <cstdio>\n#include <source_location>\n"
     "static unsigned at(std::source_location l = std::source_location::current()) { return l.line(); }\n"
     "static unsigned first() {\n  return at();\n}\n"
     "static unsigned second() {\n  return at();\n}\n"
     "int main() { std::printf(\"%u %u\\n\", first(), second()); }\n",
     {}},
    {"a macro whose expansion pastes names cannot be read", false,
     "#include <stdio.h>\n"
     "#define CALL(n) helper_##n()\n"
     "static int helper_b(void) {\n  return 3;\n}\n"
     "static int use(void) {\n  return CALL(b);\n}\n"
     "int main(void) {\n  printf(\"%d\\n\", use());\n  return 0;\n}\n",
     {}},
    {"a macro that names a pasting macro cannot be read either", false,
     "#include <stdio.h>\n"
     "#define CALL(n) helper_##n()\n"
     "#define USE(n) CALL(n)\n"
     "static int helper_b(void);\nstatic int use(void);\nstatic int other(void);\n"
     "static int helper_b(void) {\n  return 3;\n}\n"
     "static int use(void) {\n  return USE(b);\n}\n"
     "static int other(void) {\n  return 4;\n}\n"
     "int main(void) {\n  printf(\"%d %d\\n\", use(), other());\n  return 0;\n}\n",
     {2}},
    {"every definition of a name counts: a later one that pastes makes it unreadable", false,
     "#include <stdio.h>\n"
     "#define VALUE(n) (n)\n"
     "#undef VALUE\n"
     "#define VALUE(n) helper_##n()\n"
     "static int helper_b(void);\nstatic int use(void);\nstatic int other(void);\n"
     "static int helper_b(void) {\n  return 3;\n}\n"
     "static int use(void) {\n  return VALUE(b);\n}\n"
     "static int other(void) {\n  return 4;\n}\n"
     "int main(void) {\n  printf(\"%d %d\\n\", use(), other());\n  return 0;\n}\n",
     {2}},
    {"__LINE__ two macros deep keeps its function; the others move", false,
     "#include <stdio.h>\n"
     "#define HERE __LINE__\n"
     "#define WHERE (HERE + 0)\n"
     "static int one(void);\nstatic int two(void);\n"
     "static int where(void) {\n  return WHERE;\n}\n"
     "static int one(void) {\n  return 1;\n}\n"
     "static int two(void) {\n  return 2;\n}\n"
     "int main(void) {\n  printf(\"%d %d %d\\n\", where(), one(), two());\n  return 0;\n}\n",
     {6}},
    {"a definition that a macro call writes stays before its users", false,
     "#include <stdio.h>\n"
     "#define DEFINE_GET(n) static int get_##n(void) { return 7; }\n"
     "static int second(void);\nstatic int third(void);\n"
     "DEFINE_GET(x)\n"
     "static int first(void) {\n  return get_x();\n}\n"
     "static int second(void) {\n  return 1;\n}\n"
     "static int third(void) {\n  return get_x() + 1;\n}\n"
     "int main(void) {\n  printf(\"%d %d %d\\n\", first(), second(), third());\n  return 0;\n}\n",
     {6}},
    {"a directive inside a function keeps it and its neighbours in place", false,
     "#include <stdio.h>\n"
     "static int one(void) {\n#define K 3\n  return 1;\n}\n"
     "static int three(void) {\n  return K;\n}\n"
     "int main(void) {\n  printf(\"%d %d\\n\", one(), three());\n  return 0;\n}\n",
     {}},
    {"whole conditionals in bodies move with their functions; a run may begin after a directive (configured)", false,
     "#include <stdio.h>\n#define VERBOSE 1\n" +
         kConfiguredBodies,
     {6}},
    {"whole conditionals in bodies move with their functions (not configured)", false,
     "#include <stdio.h>\n" + kConfiguredBodies,
     {6}},
    {"a conditional that reads the line or the counter keeps its function", false,
     "#include <stdio.h>\n"
     "#define PLACE __COUNTER__\n"
     "static int lined(void) {\n#if __LINE__ > 4\n  return 1;\n#else\n  return 0;\n#endif\n}\n"
     "static int two(void) {\n  return 2;\n}\n"
     "static int three(void) {\n  return 3;\n}\n"
     "static int counted(void) {\n#if PLACE == 0\n  return 1;\n#else\n  return 0;\n#endif\n}\n"
     "static const int end_of_run = 0;\n"
     "int main(void) {\n  printf(\"%d %d %d %d\\n\", lined(), two(), three(), counted());\n  return 0;\n}\n",
     {2}},
    {"placeless attributes move, through a macro of two definitions too; constructors stay", false,
     "#include <stdio.h>\n"
     "#ifdef __GNUC__\n#define NO_INLINE __attribute__((noinline))\n#else\n#define NO_INLINE\n#endif\n"
     "static void __attribute__((constructor)) first(void) {\n  printf(\"first\\n\");\n}\n"
     "static void __attribute__((noinline, constructor)) second(void) {\n  printf(\"second\\n\");\n}\n"
     "static NO_INLINE int one(void) {\n  return 1;\n}\n"
     "static __attribute__((cold, __format__(printf, 1, 2))) int two(const char *f, ...) {\n  return f[0] - 'a' + 2;\n}\n"
     "static inline __attribute__((always_inline, unused)) int three(void) {\n  return 3;\n}\n"
     "static const int end_of_run = 0;\n"
     "int main(void) {\n  printf(\"%d %d %d\\n\", one(), two(\"a\"), three());\n  return 0;\n}\n",
     {6}},
    {"a prefix pasted before a literal reads as the literal; before a name it keeps the function", false,
     "#include <stdio.h>\n#include <wchar.h>\n"
     "#define WIDE(t) L ## t\n"
     "static int Lvalue(void) {\n  return 4;\n}\n"
     "static int use(void) {\n  return WIDE(value)();\n}\n"
     "static int count(void) {\n  return (int)wcslen(WIDE(\"abc\"));\n}\n"
     "static int last(void) {\n  return 5;\n}\n"
     "static const int end_of_run = 0;\n"
     "int main(void) {\n  printf(\"%d %d %d\\n\", use(), count(), last());\n  return 0;\n}\n",
     {2}},
    {"overloads move, told apart by their heads; a template and its specialization stay", true,
     "#include <cstdio>\n"
     "static int start_of_run;\n"
     "int show(int x) {\n  return x;\n}\n"
     "int show(double x) {\n  return static_cast<int>(x) + 10;\n}\n"
     "template <typename T> int size_of(T) {\n  return 1;\n}\n"
     "template <> int size_of<char>(char) {\n  return 2;\n}\n"
     "[[gnu::cold]] int other() {\n  return 3;\n}\n"
     "static const int end_of_run = 0;\n"
     "int main() {\n  std::printf(\"%d %d %d %d %d\\n\", show(1), show(2.5), size_of(1.0), size_of('c'), other());\n}\n",
     {6}},
    {"members defined outside the class are declared by it", true,
     "#include <cstdio>\n"
     "struct Calc {\n  int sum(int a) const;\n  int twice(int x) const;\n};\n"
     "int Calc::sum(int a) const {\n  return twice(a) + 1;\n}\n"
     "int Calc::twice(int x) const {\n  return 2 * x;\n}\n"
     "int main() { std::printf(\"%d\\n\", Calc().sum(2)); }\n",
     {6}},
    {"a deduced return type needs the definition, not a prototype", true,
     "#include <cstdio>\n"
     "auto one();\n"
     "auto one() {\n  return 1;\n}\n"
     "int two() {\n  return one() + one();\n}\n"
     "int main() { std::printf(\"%d\\n\", two()); }\n",
     {}},
    {"overloads stay; a prototype of one does not declare the other", true,
     "#include <cstdio>\n"
     "int pick(int);\n"
     "int pick(double x) {\n  return static_cast<int>(x) + 10;\n}\n"
     "int use() {\n  return pick(2.5);\n}\n"
     "int pick(int x) {\n  return x;\n}\n"
     "int main() { std::printf(\"%d\\n\", use()); }\n",
     {}},
    {"what the language calls unnamed stays: a literal's operator, an operator, a range-for's begin and end", true,
     "#include <cstdio>\n"
     "struct Triple { int v[3]; };\n"
     "long double operator\"\"_km(long double v) {\n  return v * 1000;\n}\n"
     "const int *begin(const Triple &t) {\n  return t.v;\n}\n"
     "const int *end(const Triple &t) {\n  return t.v + 3;\n}\n"
     "bool operator<(const Triple &a, const Triple &b) {\n  return a.v[0] < b.v[0];\n}\n"
     "int sum(const Triple &t) {\n  int s = 0;\n  for (int x : t) s += x;\n  return s;\n}\n"
     "double distance() {\n  return 1.5_km;\n}\n"
     "static const int end_of_run = 0;\n"
     "int main() {\n  Triple t{{1, 2, 3}};\n  std::printf(\"%d %.0f %d\\n\", sum(t), distance(), t < t);\n}\n",
     {2}},
};

TEST(FunctionRuns, EveryOrderOfARunBehavesAsTheSource) {
    // No headers are handed over here, and the row that includes "stdint.h" in quotes depends on
    // that: INT64_C is then a macro whose text is unknown, so mode() stays while two, three and
    // main make the 6 orders. The two rows built on kConfiguredBodies must agree on 6 although
    // they print different results, "10 20 3" with VERBOSE defined as 1 and "1 2 3" without it,
    // since each #if block lies wholly inside one body and travels with it.
    for (const ProgramCase& row : kPrograms) ExpectEveryOrderBehavesAlike(row);
}

// A header with an include guard and a linkage wrapper, as libraries write them.
std::string GuardedHeader(const std::string& guard, const std::string& body) {
    // The body must end in a newline, because the closing #ifdef is appended straight after it and
    // a directive has to begin its own line. The same guard name goes into #ifndef and #define;
    // that match is what lets the header count as included in every configuration, as the row
    // whose two names differ expects no moves at all. The linkage wrapper opens and closes under
    // its own __cplusplus conditionals, so one text serves C and C++ rows. The last two #endif
    // lines close the wrapper's conditional first and the guard second.
    return "#ifndef " + guard + "\n#define " + guard + "\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n" + body +
           "#ifdef __cplusplus\n}\n#endif\n#endif\n";
}

// Both prototypes are needed for kSumAndTwice to move freely: the one of twice lets sum stand
// before its callee, and the one of sum lets main stand before sum. With both in force sum, twice
// and main give 3! = 6 orders, and the program prints 2 * 2 + 1 = 5 in each. This string is built
// when the program starts, in the order of definition within the file, so it has to stay above
// kHeaderPrograms, which copies it; the same holds for kSumAndTwice.
const std::string kLibHeader = GuardedHeader("LIB_H", "int twice(int x);\nint sum(int a);\n");
// sum calls twice before its definition, main calls sum; the constant
// stands before the run, as a first definition has nothing to move after.
const std::string kSumAndTwice =
    "static const int unit = 1;\n"
    "int sum(int a) {\n  return twice(a) + 1;\n}\n"
    "int twice(int x) {\n  return 2 * x;\n}\n"
    "int main(void) {\n  printf(\"%d\\n\", sum(2));\n  return 0;\n}\n";

// Couples a program with the headers of its source tree, for rows whose result depends on what
// those headers declare or define. The rows fill it by position with nested braces, so the two
// members must keep their order: first the whole ProgramCase in its own braces, then the list of
// files.
struct HeaderCase {
    // Its expected orders are those that hold with the headers below known. The same source can
    // therefore appear in several rows with different numbers: kSumAndTwice expects {6} behind a
    // plain lib.h and {} when the prototype of twice sits in a section for one configuration.
    ProgramCase program;
    // Name and text of each file, the name spelled as the #include line spells it. A file may be
    // listed that the program never includes, and the spelling of a macro then decides. other.h
    // defines SCALE in one row and noted in another, neither time included: the capitalised SCALE
    // is taken for a possible macro, so nothing moves, while the lower-case noted is left alone
    // and the row keeps its 6 orders.
    std::vector<TreeFile> headers;
};

// A prototype inside a conditional section does not count even where the source at hand would see
// it: no row defines SLOW or NO_LIB, yet those rows expect {}, since another configuration would
// lose the declaration. In the row with two overloads of twice, the header declares twice(double),
// so sum(2) gives 2 * 2 + 1 = 5; twice(int) placed before sum would be the better match and give 3
// * 2 + 1 = 7. Where noted reads __LINE__ from an included header, both sum and twice use it and
// stay, which leaves main without a partner.
const std::vector<HeaderCase> kHeaderPrograms = {
    {{"a header the file includes declares every callee", false,
      "#include <stdio.h>\n#include \"lib.h\"\n" + kSumAndTwice, {6}},
     {{"lib.h", kLibHeader}}},
    {{"a header reached through another one declares them too, in C++", true,
      "#include <cstdio>\n#include \"all.h\"\n" + kSumAndTwice, {6}},
     {{"lib.h", kLibHeader}, {"all.h", "#pragma once\n#include \"lib.h\"\n"}}},
    {{"a prototype in a configured section of the header declares nothing", false,
      "#include <stdio.h>\n#include \"lib.h\"\n" + kSumAndTwice, {}},
     {{"lib.h", GuardedHeader("LIB_H", "#ifndef SLOW\nint twice(int x);\n#endif\nint sum(int a);\n")}}},
    {{"a header included in one configuration only declares nothing", false,
      "#include <stdio.h>\n#ifndef NO_LIB\n#include \"lib.h\"\n#endif\n" + kSumAndTwice, {}},
     {{"lib.h", kLibHeader}}},
    {{"a header that the header includes in one configuration only declares nothing", false,
      "#include <stdio.h>\n#include \"all.h\"\n" + kSumAndTwice, {}},
     {{"lib.h", kLibHeader}, {"all.h", "#pragma once\n#ifndef NO_LIB\n#include \"lib.h\"\n#endif\n"}}},
    {{"a header that guards with another name than it defines is a configuration", false,
      "#include <stdio.h>\n#include \"lib.h\"\n" + kSumAndTwice, {}},
     {{"lib.h", "#ifndef LIB_H\n#define LIB_H_DONE\nint twice(int x);\nint sum(int a);\n#endif\n"}}},
    {{"a prototype of other parameters declares another function", true,
      "#include <cstdio>\n#include \"lib.h\"\nstatic const int unit = 1;\n"
      "int sum(int a) {\n  return twice(a) + 1;\n}\n"
      "int twice(double x) {\n  return 2 * static_cast<int>(x);\n}\n"
      "int twice(int x) {\n  return 3 * x;\n}\n"
      "int main() {\n  std::printf(\"%d\\n\", sum(2));\n}\n",
      {2}},
     {{"lib.h", "#pragma once\nint twice(double x);\nint sum(int a);\n"}}},
    {{"a capitalised function that a header declares and no header defines is no macro", false,
      "#include <stdio.h>\n#include \"lib.h\"\nstatic const int unit = 1;\n"
      "int sum(int a) {\n  return SCALE(a) + 1;\n}\n"
      "int SCALE(int x) {\n  return 3 * x;\n}\n"
      "int main(void) {\n  printf(\"%d\\n\", sum(2));\n  return 0;\n}\n",
      {6}},
     {{"lib.h", GuardedHeader("LIB_H", "int SCALE(int x);\nint sum(int a);\n")}}},
    {{"a capitalised name that a header of the tree defines may be a macro: its callers and itself stay", false,
      "#include <stdio.h>\n#include \"lib.h\"\nstatic const int unit = 1;\n"
      "int sum(int a) {\n  return SCALE(a) + 1;\n}\n"
      "int SCALE(int x) {\n  return 3 * x;\n}\n"
      "int main(void) {\n  printf(\"%d\\n\", sum(2));\n  return 0;\n}\n",
      {}},
     {{"lib.h", GuardedHeader("LIB_H", "int SCALE(int x);\nint sum(int a);\n")},
      {"other.h", "#define SCALE(x) ((x) + __LINE__)\n"}}},
    {{"a header's macro that expands to plain code lets its callers move", false,
      "#include <stdio.h>\n#include \"lib.h\"\nstatic const int unit = 1;\n"
      "int sum(int a) {\n  return SCALE(twice(a)) + 1;\n}\n"
      "int twice(int x) {\n  return 2 * x;\n}\n"
      "int main(void) {\n  printf(\"%d\\n\", sum(2));\n  return 0;\n}\n",
      {6}},
     {{"lib.h", GuardedHeader("LIB_H", "#define SCALE(x) (3 * (x))\nint twice(int x);\nint sum(int a);\n")}}},
    {{"a header's macro that reports a line keeps its callers, whatever its spelling", false,
      "#include <stdio.h>\n#include \"lib.h\"\nstatic const int unit = 1;\n"
      "int sum(int a) {\n  return noted(twice(a)) + 1;\n}\n"
      "int twice(int x) {\n  return noted(2 * x);\n}\n"
      "int main(void) {\n  printf(\"%d\\n\", sum(2));\n  return 0;\n}\n",
      {}},
     {{"lib.h", GuardedHeader("LIB_H", "#define noted(x) ((x) + __LINE__)\nint twice(int x);\nint sum(int a);\n")}}},
    {{"a macro of a tree header that the file does not include is none of its macros", false,
      "#include <stdio.h>\n#include \"lib.h\"\nstatic int noted(int x) {\n  return x;\n}\nstatic const int unit = 1;\n"
      "int sum(int a) {\n  return noted(twice(a)) + 1;\n}\n"
      "int twice(int x) {\n  return 2 * x;\n}\n"
      "int main(void) {\n  printf(\"%d\\n\", sum(2));\n  return 0;\n}\n",
      {6}},
     {{"lib.h", GuardedHeader("LIB_H", "int twice(int x);\nint sum(int a);\n")},
      {"other.h", GuardedHeader("OTHER_H", "#define noted(x) ((x) + __LINE__)\n")}}},
};

// What moves with the tree's headers known, and what must stay.
TEST(FunctionRuns, HeadersOfTheTreeDeclareWhatTheFileIncludes) {
    // The headers go along with the program because they are needed twice over: to build the
    // source, which includes them by name, and to tell which callees are declared before the run.
    // Leaving them out would turn the rows that expect {6} into programs with an include that
    // cannot be found.
    for (const HeaderCase& row : kHeaderPrograms) ExpectEveryOrderBehavesAlike(row.program, row.headers);
}

// A header the tool cannot see may define NS_BEGIN as "namespace n {" (or an
// access section): a definition after it must not move out. Defined by the
// file without braces, it is no scope, and the functions move.
TEST(FunctionRuns, AWordInCapitalsBeforeADefinitionMayOpenAScope) {
    // A fragment without main is enough, as this test looks at the orders found and builds
    // nothing. g and f do not call each other and name no macro in their bodies, so NS_BEGIN in
    // front of g is the one thing that can hold them in place.
    const std::string functions = "NS_BEGIN\nint g(int x) { return x + 1; }\nint f(int x) { return x * 2; }\nNS_END\n";
    // With the text alone handed over, the content of unseen.h is unknown and so is the meaning of
    // NS_BEGIN. If it opened a namespace and were taken for a part of g's head, it would travel
    // with g, and f, put first, would land outside the namespace. An empty list is the cautious
    // answer: no run, hence no order to choose.
    EXPECT_TRUE(OuterRadices(carrier::ViewWide("#include \"unseen.h\"\n" + functions)).empty());
    // The include of the unknown header stays, so that the two #define lines are the sole
    // difference from the case above. It shows that an unreadable include alone does not freeze
    // the functions; what counts is whether the file itself settles what the word expands to.
    const std::string defined = "#include \"unseen.h\"\n#define NS_BEGIN\n#define NS_END\n" + functions;
    // Both macros expand to nothing here, so g and f stand at the same level as before and form
    // one run of two, with 2! = 2 orders. The comparison is with the whole list, so a second run
    // would fail it as well.
    EXPECT_EQ(OuterRadices(carrier::ViewWide(defined)), (std::vector<uint64_t>{2}));
}

// A name the file #defines by a line whose parameters do not close is a
// macro all the same, whose expansion cannot be read: a definition that
// uses it stays; one that uses a name no macro has moves.
TEST(FunctionRuns, ANameDefinedByALineThatCannotBeReadIsAMacro) {
    // Three functions that call nothing, so a macro is the only possible tie. Just a names F, and
    // it stands first: when it stays, b and c are still neighbours and can form a run behind it.
    const std::string functions = "int a(void) { return F; }\nint b(void) { return 2; }\nint c(void) { return 3; }\n";
    // The parameter list of F never closes, so its expansion is unknown and might depend on the
    // line or on what stands before it. Dropping the line as malformed would make F look like an
    // ordinary name and yield 6; the expected 2 shows that a stays and that b and c alone swap.
    EXPECT_EQ(OuterRadices(carrier::ViewWide("#define F(x\n" + functions)), (std::vector<uint64_t>{2}));
    // The counterpart: the same broken line, but for a name that no body uses. All three functions
    // move and give 3! = 6 orders, so the directive itself holds nothing back; a function stays
    // because it uses the unreadable name. F has no definition here, which does no harm as the
    // text is never compiled.
    EXPECT_EQ(OuterRadices(carrier::ViewWide("#define G(x\n" + functions)), (std::vector<uint64_t>{6}));
}

// Goes beyond the orders themselves: a message has to come back from what was written. The check
// is a lower bound, so adding rows to the table does not upset it, while a change that leaves too
// few programs with room shows up. Rows that expect {} offer no choice of order, and a single run
// of 6 orders can tell apart just six values, a little over two and a half bits, so not every row
// can be expected to carry much. The header rows take no part, as kPrograms is the only table
// passed.
TEST(FunctionRuns, RunsCarryAMessageThroughTheWholeWay) { EXPECT_GE(RoundTrips(kPrograms), 5); }

}  // namespace
}  // namespace tessel::testing
