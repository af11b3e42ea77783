// Which function definitions of a file or namespace level change places,
// and which stay: every row is a whole program, and every order that the
// wide carrier may write must build and behave as the source does.
#include <gtest/gtest.h>

#include <vector>

#include "support/ProgramForms.h"

namespace tessel::testing {
namespace {

const std::vector<ProgramCase> kPrograms = {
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
     {}},
    {"a prototype without parameters declares no prototype", false,
     "#include <stdio.h>\n"
     "static int half();\n"
     "static int use(void) {\n  return half(5);\n}\n"
     "static int half(int x) {\n  return x / 2;\n}\n"
     "static int other(void) {\n  return 7;\n}\n"
     "int main(void) {\n  printf(\"%d\\n\", use());\n  return other() - 7;\n}\n",
     {}},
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
};

TEST(FunctionRuns, EveryOrderOfARunBehavesAsTheSource) {
    for (const ProgramCase& row : kPrograms) ExpectEveryOrderBehavesAlike(row);
}

TEST(FunctionRuns, RunsCarryAMessageThroughTheWholeWay) { EXPECT_GE(RoundTrips(kPrograms), 5); }

}  // namespace
}  // namespace tessel::testing
