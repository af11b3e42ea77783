/*
 * Puts whole source texts through a capacity run and compares outcome, bit count and trace lines
 * with what the parser must give. The table covers declarations, prototypes, definitions and texts
 * the parser gives up on; another test looks at the scope left after a prototype, and the last
 * feeds deeply nested or broken input. Each input gets its own SourceRun, so no state passes from
 * one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/SourceRun.h"

namespace tessel {
namespace {

using testing::SourceRun;
using Lines = std::vector<std::string>;

// outcome, bits and traces are what one capacity run of source must give; the traces must match in
// full and in order.
struct TopLevelCase {
    const char* source;
    FileOutcome outcome;
    int32_t bits;
    Lines traces;
};

TEST(ParseTranslationUnit, TopLevelShapes) {
    // Bits count only for a text parsed to its end: the last case traces 1 for its group a, b but
    // gives 0. In the third case the traced 1 comes from the declarations a and b, and the 0 after
    // exp:a:=n; from a single assignment.
    const std::vector<TopLevelCase> cases = {
        {"", FileOutcome::Finished, 0, {}},
        {"int a, *p;\nchar c;\n", FileOutcome::Finished, 0, {"adding int a", "adding int *p", "adding char c"}},
        {"int f(int n);\nint f(int n) { int a; int b; a = n; return a; }\n", FileOutcome::Finished, 1,
         {"_________ int f", "func param->n", "_________ int f", "func param->n", "adding_l int a",
          "adding_l int b", "1", "body-->", "exp:a:=n;", "0", "body<--"}},
        {"int f(char *s, int n) { return n; }", FileOutcome::Finished, 0,
         {"_________ int f", "func param->n", "body-->", "body<--"}},
        {"int f(int a) const { return a; }", FileOutcome::Unfinished, 0, {"_________ int f", "func param->a"}},
        {"X::X() : m(0) { }", FileOutcome::Unfinished, 0, {"_________ int X::X"}},
        {"int f(void) {}", FileOutcome::Finished, 0, {"_________ int f", "func param->void"}},
        {"int f(void) { return 0; };\n", FileOutcome::Finished, 0,
         {"_________ int f", "func param->void", "body-->", "body<--"}},
        {"int x = {1, 2}, y;", FileOutcome::Finished, 0, {"adding int x=", "adding int y"}},
        {"int x = -1;", FileOutcome::Finished, 0, {"adding int x=-1"}},
        {"int a[10];", FileOutcome::Finished, 0, {"adding int a[10]"}},
        {"int x: 3;", FileOutcome::Unfinished, 0, {}},
        {"int x __attr;", FileOutcome::Finished, 0, {"adding int x __attr"}},
        {"; int x;", FileOutcome::Unfinished, 0, {}},
        {"main() { return 0; }", FileOutcome::Finished, 0, {"_________ int main", "body-->", "body<--"}},
        {"int A::f(int x) { return x; }", FileOutcome::Finished, 0,
         {"_________ int A::f", "func param->x", "body-->", "body<--"}},
        {"struct S { int a; };\ntypedef int T;\nnamespace N {\nextern int x;\n}\n", FileOutcome::Finished, 0,
         {"struct", "Struct S", "adding int x"}},
        // The text ends inside a pointer prefix.
        {"int *", FileOutcome::Unfinished, 0, {}},
        {"int f(void) { int *", FileOutcome::Unfinished, 0, {"_________ int f", "func param->void", "body-->"}},
        // A body still open at the end of the text gives up the file.
        {"void f() { int a; int b;", FileOutcome::Unfinished, 0,
         {"_________ void f", "adding_l int a", "adding_l int b", "1", "body-->"}},
    };
    for (const TopLevelCase& c : cases) {
        SCOPED_TRACE(c.source);
        SourceRun run;
        const SingleFileResult result = run.Capacity(c.source);
        EXPECT_EQ(result.Outcome, c.outcome);
        EXPECT_EQ(result.TotalBits, c.bits);
        EXPECT_EQ(run.state.TraceList, c.traces);
        // A capacity run leaves the items of groups out of its output, so only a finished text
        // without any can be compared with its source. A traced body counts as holding groups here
        // even if it has none.
        const bool holdsGroups = c.bits > 0 || std::count(c.traces.begin(), c.traces.end(), "body-->") > 0;
        if (c.outcome == FileOutcome::Finished && !holdsGroups) {
            EXPECT_EQ(result.Output, c.source);
        }
    }
}

TEST(ParseTranslationUnit, PrototypeThenDefinitionLeavesTheDefinitionsParametersInScope) {
    SourceRun run;
    run.Capacity("int f(int a, int b);\nint f(int n) { int x; x = n; return x; }\n");
    // The prototype's a and b are gone: had they stayed, the count would be 4.
    ASSERT_EQ(run.state.ScopeCount, 2);  // n, then x merged from the body's head
    EXPECT_EQ(run.state.ScopeTable[0].Name, "n");
    EXPECT_EQ(run.state.ScopeTable[1].Name, "x");
}

// Hostile input gives a defined result: no crash, no hang, no sanitizer report.
TEST(ParseTranslationUnit, HostileInputEndsDefined) {
    // A parser that called itself for each of the 100000 levels without a limit could use up the
    // stack.
    const std::string deepParens = "int x = " + std::string(100000, '(') + ";";
    const std::string deepBraces = "int f() " + std::string(100000, '{');
    std::string ifChain = "void f(int x) { ";
    for (int i = 0; i < 100000; ++i) ifChain += "if (x) ";
    ifChain += "x = 1; }";
    const std::string deepInitializer = "int v[] = " + std::string(100000, '{') + "1;";
    // The length 9 is given because that text starts with zero bytes, where a plain C string would
    // end.
    const std::vector<std::string> inputs = {
        deepParens, deepBraces, ifChain, deepInitializer,
        std::string("\0\0\x01\xff\xfe int", 9), "/* never closed", "\"never closed", "'", "#", " \t\r\n  ",
        "int f() { char c = '", "int f() { x = \"", "template <", "enum {", "struct s : ", "int (((",
        "int f() { return", "class C { void g() {", "int f() { do", "int f(){ a<b ? c : d; }"};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.substr(0, 40));
        SourceRun run;
        const SingleFileResult capacity = run.Capacity(input);
        // Whether an input is parsed to its end is left open; it must only not be skipped.
        EXPECT_NE(capacity.Outcome, FileOutcome::Skipped);
        EXPECT_GE(capacity.TotalBits, 0);
        // The depth must return to 0 also when the parser gives up in the middle of nested text.
        EXPECT_EQ(run.state.NestingDepth, 0);
    }
}

}  // namespace
}  // namespace tessel
