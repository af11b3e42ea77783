// What each family of the wide carrier takes and what it refuses: one row
// per case, with the radices of the choices found and the forms they hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carrier/WideCarrier.h"

namespace tessel::carrier {
namespace {

// A small source, the radices of its choices and the form each choice holds. The same table serves
// three tests: what is found, that a source without choices is left untouched, and that each form
// of a single choice survives being written and viewed again. Further tests below fix the exact
// spelling of the written text and the placement of moved items.
struct Row {
    const char* why;
    std::string source;
    std::vector<uint64_t> radices;
    // As long as radices. An increment numbers i++ as 0, ++i as 1 and i += 1 as 2, and decrements
    // likewise; for (;;) is 0 and while (1) is 1; a run holds the rank of its order by name, so b
    // before a is 1.
    std::vector<uint64_t> found;
};

// A comparison's form follows the operator first: a > b is form 1 because the spelling with < is
// form 0. For !=, which reads alike both ways, the names decide, and b != a is form 1 because they
// descend. Choices inside a function are listed in source order, so the do row has a++ with radix
// 3 before a < b with radix 2.
const std::vector<Row> kRows = {
    // Increments.
    {"a statement i++ of an int local", "void f(void) { int i = 0; i++; }", {3}, {0}},
    {"a statement ++i", "void f(void) { int i = 0; ++i; }", {3}, {1}},
    {"a statement i += 1", "void f(void) { int i = 0; i += 1; }", {3}, {2}},
    {"a decrement of a pointer parameter", "void f(char *p) { p -= 1; }", {3}, {2}},
    {"a double parameter", "void f(double x) { x--; }", {3}, {0}},
    {"the step of a for", "void f(int n) { for (int i = 0; n; ++i) {} }", {3}, {1}},
    {"refused: a name the file defines as a macro", "#define i k\nvoid f(int k) { int i = 0; i++; }", {}, {}},
    {"refused: a user-defined type", "struct It { int v; };\nvoid f(struct It i) { i++; }", {}, {}},
    {"refused: a class type that may overload ++", "void f(Iterator i) { i++; }", {}, {}},
    {"refused: the value of i++ is used", "void f(int *a, int i) { a[i++] = 0; }", {}, {}},
    {"refused: the value of i++ initializes", "void f(int i) { int k = i++; }", {}, {}},
    {"refused: a global", "int g;\nvoid f(void) { g++; }", {}, {}},
    {"refused: a bool", "void f(bool b) { b++; }", {}, {}},
    {"refused: an array", "void f(void) { int a[2]; a++; }", {}, {}},
    {"refused: hidden by a local of unknown type", "void f(int i) { { Iter i; i++; } }", {}, {}},
    {"refused: hidden by a range-for variable", "void f(int x) { for (auto x : v) x++; }", {}, {}},
    {"refused: a step of 2", "void f(int i) { i += 2; }", {}, {}},
    {"refused: a member", "void f(struct S *s) { s->n++; }", {}, {}},
    // Standard integer typedefs, and the file's own, are arithmetic types.
    {"a size_t local", "void f(void) { size_t n = 0; n++; }", {3}, {0}},
    {"least and fast widths", "void f(uint_least8_t a, int_fast32_t b) { a++; ++b; }", {3, 3}, {0, 1}},
    {"wide characters", "void f(wchar_t a, char16_t b, char32_t c) { a++; b++; c--; }", {3, 3, 3}, {0, 0, 0}},
    {"a typedef of an integer", "typedef unsigned long word;\nvoid f(word w) { w++; }", {3}, {0}},
    {"a typedef of a typedef", "typedef uint32_t u32;\ntypedef u32 id, *idp;\nvoid f(id w) { w++; }", {3}, {0}},
    {"refused: a typedef of a structure", "typedef struct { int v; } box;\nvoid f(box b) { b++; }", {}, {}},
    {"refused: a typedef of bool", "typedef bool flag;\nvoid f(flag b) { b++; }", {}, {}},
    {"refused: a typedef of a pointer's name", "typedef int *ip;\nvoid f(ip *p) { p++; }", {}, {}},
    {"refused: a standard name the file defines", "#define size_t Big\nvoid f(size_t n) { n++; }", {}, {}},
    // Directives: nothing moves across one, and none is written over.
    {"refused: a directive inside an increment", "void f(int i) { i\n#define X\n++; }", {}, {}},
    {"refused: a directive inside a comparison", "void f(int a, int b) { if (a\n#undef X\n< b) return; }", {}, {}},
    {"refused: a directive inside a loop's head", "void f(void) { while (1\n#pragma once\n) break; }", {}, {}},
    // Comparisons.
    {"two int locals in an if", "void f(int a, int b) { if (a > b) return; }", {2}, {1}},
    {"an equality whose names descend", "void f(int a, int b) { while (b != a) b--; }", {2, 3}, {1, 0}},
    {"the tail of a do", "void f(int a, int b) { do a++; while (a < b); }", {3, 2}, {0, 0}},
    {"refused: the condition of a for", "void f(int n) { for (int i = 0; i < n;) {} }", {}, {}},
    {"refused: a literal", "void f(int a) { if (a > 0) return; }", {}, {}},
    {"refused: a type that may overload <", "void f(Big a, Big b) { if (a < b) return; }", {}, {}},
    {"refused: more than the whole condition", "void f(int a, int b) { if (a < b && b) return; }", {}, {}},
    {"refused: the same name twice", "void f(int a) { if (a == a) return; }", {}, {}},
    // Loops without a condition.
    {"for (;;)", "void f(void) { for (;;) break; }", {2}, {0}},
    {"while (1)", "void f(void) { while (1) break; }", {2}, {1}},
    {"refused: the tail of a do", "void f(void) { do { break; } while (1); }", {}, {}},
    {"refused: while (2)", "void f(void) { while (2) break; }", {}, {}},
    // Runs of declarations.
    {"two declarations with a literal and a parameter", "void f(int k) { int b = 1; int a = k; }", {2}, {1}},
    {"a negative literal and a string", "void f(void) { int a = -1; const char *s = \"x\"; }", {2}, {0}},
    {"refused: a call in an initializer", "void f(void) { int a = g(); int b = 1; }", {}, {}},
    {"refused: one names the other", "void f(void) { int a = 1; int b = a; }", {}, {}},
    {"refused: a comment between them", "void f(void) { int a = 1; /* x */ int b = 2; }", {}, {}},
    {"refused: two declarators", "void f(void) { int a = 1, c = 3; int b = 2; }", {}, {}},
    {"refused: a user-defined type", "void f(void) { T a = 1; T b = 2; }", {}, {}},
    {"two size_t and a typedef'd local", "typedef short num;\nvoid f(void) { size_t b = 1; num a = 2; }", {2}, {1}},
    {"refused: a directive between them", "void f(void) { int a = 1;\n#define Y 2\nint b = Y; }", {}, {}},
    {"refused: a directive inside one", "void f(void) { int a =\n#line 7\n1; int b = 2; }", {}, {}},
    {"refused: brace initialization", "void f(void) { int a{1}; int b{2}; }", {}, {}},
    {"refused: an extern declaration between them", "void f(void) { int a = 1; extern int e; int b = 2; }", {}, {}},
    {"refused: a local typedef between them", "void f(void) { int a = 1; typedef char T; int b = 2; }", {}, {}},
    // Runs of functions.
    {"two functions that name no other", "int x;\nint g(void) {\n  return 1;\n}\nint f(void) {\n  return 2;\n}\n",
     {2}, {1}},
    {"a leading comment moves with its function",
     "int x;\n// one\nint g(void) {\n  return 1;\n}\n// two\nint f(void) {\n  return 2;\n}\n", {2}, {1}},
    {"refused: a function that names another", "int x;\nint g(void) {\n  return 1;\n}\nint f(void) {\n  return g();\n}\n",
     {}, {}},
    {"refused: a directive between them", "int x;\nint g(void) {\n  return 1;\n}\n#define Y 2\nint f(void) {\n  return Y;\n}\n",
     {}, {}},
    {"refused: an assert moves its line", "int x;\nint g(void) {\n  assert(1);\n  return 1;\n}\nint f(void) {\n  return 2;\n}\n",
     {}, {}},
    {"refused: one line", "int x;\nint g(void) { return 1; } int f(void) { return 2; }\n", {}, {}},
    // Function bodies inside classes.
    {"a member function's body",
     "class S {\npublic:\n  int f(int n) { int s = 0; for (int i = 0; i < n; i++) s += i; return s; }\n};\n", {3}, {0}},
    // Bad input.
    {"refused: unbalanced braces", "void f(void) { int i = 0; i++;", {}, {}},
    {"a raw string that C reads alike", "void f(void) { int i = 0; i++; const char *s = R\"(x)\"; }", {3}, {0}},
    {"refused: a raw string that C reads otherwise",
     "void f(void) { int i = 0; i++; const char *s = R\"x()\" )x\"; }", {}, {}},
    {"refused: an unclosed comment", "void f(void) { int i = 0; i++; } /*", {}, {}},
    {"refused: a stray else", "void f(int i) { i++; else i++; }", {}, {}},
};

// Compares what the view reports and writes nothing, so a failure here points to recognition
// rather than to writing.
TEST(Families, TakeWhatIsSafeAndRefuseTheRest) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.why);
        const WideView view = ViewWide(row.source);
        EXPECT_EQ(view.radices, row.radices);
        EXPECT_EQ(view.found, row.found);
    }
}

TEST(Families, TextThatCannotBeFollowedStaysAsItIs) {
    for (const Row& row : kRows) {
        // A source with choices may differ from its canonical text, which holds one fixed order or
        // form. Without choices there is nothing to normalize, and each byte must stay, even in
        // text with unbalanced braces or an unclosed comment.
        if (!row.radices.empty()) continue;
        SCOPED_TRACE(row.why);
        EXPECT_EQ(ViewWide(row.source).canonical, row.source);
    }
}

// Every form of every row's choices, written and found again.
TEST(Families, EveryFormIsFoundAgain) {
    for (const Row& row : kRows) {
        // The loop below hands over a vector with one form, which fits a view with one choice;
        // rows with none or several are passed over here.
        if (row.radices.size() != 1) continue;
        SCOPED_TRACE(row.why);
        const WideView view = ViewWide(row.source);
        for (uint64_t form = 0; form < row.radices[0]; ++form) {
            const std::string copy = WriteWide(view, view.canonical, {form});
            const WideView again = ViewWide(copy);
            // The braces make a vector whose one element is form; parentheses would make a vector
            // of that many zeros.
            EXPECT_EQ(again.found, std::vector<uint64_t>{form}) << copy;
            // Whatever form was written, the copy must reduce to the same canonical text, or a
            // reader would work from another base than the writer.
            EXPECT_EQ(again.canonical, view.canonical);
        }
    }
}

// A form the source did not hold is written in one set spelling. The replaced text ends with the
// choice's last token: the blank before the semicolon belongs to the surrounding text and stays.
TEST(Families, FormsArePlainSpellings) {
    const WideView increment = ViewWide("void f(int i) { i ++ ; }");
    EXPECT_EQ(WriteWide(increment, increment.canonical, {1}), "void f(int i) { ++i ; }");
    EXPECT_EQ(WriteWide(increment, increment.canonical, {2}), "void f(int i) { i += 1 ; }");
    // The form the source held keeps its spelling.
    EXPECT_EQ(WriteWide(increment, increment.canonical, {0}), "void f(int i) { i ++ ; }");
    // Turning the operands round also turns the operator, <= into >=, so the condition keeps its
    // meaning. The source has no blanks around <= and neither has the copy. The second form, 0,
    // leaves a-- as it was.
    const WideView comparison = ViewWide("void f(int a, int b) { if (a<=b) a--; }");
    EXPECT_EQ(WriteWide(comparison, comparison.canonical, {1, 0}), "void f(int a, int b) { if (b>=a) a--; }");
    // while(1) is form 1, so writing 0 gives the other spelling, for (;;), with a blank after the
    // keyword although the source had none.
    const WideView loop = ViewWide("void f(void) { while(1) break; }");
    EXPECT_EQ(WriteWide(loop, loop.canonical, {0}), "void f(void) { for (;;) break; }");
}

// The blank lines before an item stay at its place.
TEST(Families, FunctionsMoveWithTheirComments) {
    // g stands before f, so the source holds form 1 and the canonical text shows form 0.
    const std::string source = "int x;\n// g\nint g(void) {\n  return 1;\n}\n\n// f\nint f(void) {\n  return 2;\n}\n";
    const WideView view = ViewWide(source);
    EXPECT_EQ(view.canonical, "int x;\n// f\nint f(void) {\n  return 2;\n}\n\n// g\nint g(void) {\n  return 1;\n}\n");
    // Writing form 1 over the canonical text restores the source byte for byte, blank line and
    // comments included.
    EXPECT_EQ(WriteWide(view, view.canonical, {1}), source);
}

// A source, the forms to write into it and the exact text that must result. Unlike in Row, the
// forms are what is written and not what the source holds: the row with c, b, a holds form 5 and
// writes 0, which gives a, b, c.
struct LayoutRow {
    const char* why;
    std::string source;
    // Two entries where a comment splits a run: the #define lines of D and C form one group, those
    // of B and A another, and no item passes from one to the other.
    std::vector<uint64_t> radices;
    std::vector<uint64_t> forms;  // written
    // Compared byte for byte, since blank lines are just what these rows look at. In the row with
    // three members no gap follows the first place and two blank lines follow the second, and the
    // copy has the same gaps although other members stand there.
    std::string copy;             // what they write
};

// Where a moved item leaves the lines around it: a formatter that found
// the source clean must find the copy clean.
const std::vector<LayoutRow> kLayoutRows = {
    {"members after an access specifier: no blank line comes to follow it",
     "class C {\npublic:\n  int b() const {\n    return 2;\n  }\n\n  int a() const {\n    return 1;\n  }\n};\n",
     {2}, {0},
     "class C {\npublic:\n  int a() const {\n    return 1;\n  }\n\n  int b() const {\n    return 2;\n  }\n};\n"},
    {"three members, the gaps kept at their places",
     "struct S {\n  int c() {\n    return 3;\n  }\n  int b() {\n    return 2;\n  }\n\n\n  int a() {\n    return 1;\n  }\n};\n",
     {6}, {0},
     "struct S {\n  int a() {\n    return 1;\n  }\n  int b() {\n    return 2;\n  }\n\n\n  int c() {\n    return 3;\n  }\n};\n"},
    {"a comment of its own moves with the define, the gap before it stays",
     "int x;\n#define B 2\n\n/* a */\n#define A 1\n", {2}, {0}, "int x;\n/* a */\n#define A 1\n\n#define B 2\n"},
    {"the file's first item stays when another would bring a comment before it",
     "#define B 2\n/* a */\n#define A 1\n#define C 3\n", {2}, {1}, "#define B 2\n#define C 3\n/* a */\n#define A 1\n"},
    {"but moves when none would",
     "\n#define B 2\n\n#define A 1\n", {2}, {0}, "\n#define A 1\n\n#define B 2\n"},
    {"a define run under a clang-format off comment stays under it",
     "int x;\n/* clang-format off */\n#define STR(x) #x\n#define ENTRY(x) {x, STR(x)}\n/* clang-format on */\nint y;\n",
     {2}, {0},
     "int x;\n/* clang-format off */\n#define ENTRY(x) {x, STR(x)}\n#define STR(x) #x\n/* clang-format on */\nint y;\n"},
    {"no define crosses a clang-format comment: two groups, the comment and what precedes it stay",
     "#define D 4\n#define C 3\n\n// the table\n// clang-format off\n#define B  2\n#define A  1\n",
     {2, 2}, {0, 0},
     "#define C 3\n#define D 4\n\n// the table\n// clang-format off\n#define A  1\n#define B  2\n"},
    {"nor does a function",
     "int g(void) {\n  return 1;\n}\n// clang-format on\nint f(void) {\n  return 2;\n}\n"
     "int e(void) {\n  return 3;\n}\n",
     {2}, {0},
     "int g(void) {\n  return 1;\n}\n// clang-format on\nint e(void) {\n  return 3;\n}\n"
     "int f(void) {\n  return 2;\n}\n"},
};

// Each row is written twice from the same view: once with the forms the source holds, which must
// give the source back, and once with the row's forms. The copy is then viewed afresh, because a
// move that changed which items may move would leave a reader with other radices than the writer
// had.
TEST(Families, MovedItemsLeaveTheGapsAndFormatCommentsInPlace) {
    for (const LayoutRow& row : kLayoutRows) {
        SCOPED_TRACE(row.why);
        const WideView view = ViewWide(row.source);
        // An ASSERT because the forms written below need one entry for each radix; with another
        // set of choices they wouldn't fit the view. It ends the test, so the later rows don't run
        // after a mismatch.
        ASSERT_EQ(view.radices, row.radices);
        EXPECT_EQ(WriteWide(view, view.canonical, view.found), row.source);
        const std::string copy = WriteWide(view, view.canonical, row.forms);
        EXPECT_EQ(copy, row.copy);
        const WideView again = ViewWide(copy);
        EXPECT_EQ(again.radices, row.radices);
        EXPECT_EQ(again.found, row.forms);
    }
}

}  // namespace
}  // namespace tessel::carrier
