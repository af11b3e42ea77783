// The fuzz target's own reading of a copy: items may change places between
// two directives, but nothing inside a literal, comment or directive changes.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/UntouchedPieces.h"

namespace tessel::fuzz {
namespace {

// A source, a copy of it and the reading expected to tell them apart. The copy is written by hand,
// so a row tests the comparison alone and needs no tool that makes copies.
struct PiecesCase {
    const char* what;
    std::string source;
    std::string copy;
    // Points into kReadings and owns nothing.
    const Reading* breaks;  // nullptr: every reading agrees
};

// Turns a verdict into text, so that a failed row prints the broken property and not an address.
// Null becomes "agree", which must stay distinct from the property texts or a missed change would
// pass.
std::string PropertyOf(const Reading* reading) { return reading == nullptr ? "agree" : reading->property; }

// Rows that expect nullptr guard against false alarms, such as moved items, respelt loops or a
// changed line ending; the others guard against misses. A new rule about what may move needs a row
// of both sorts.
TEST(UntouchedPieces, FindsEveryChangeInsideALiteralCommentOrDirective) {
    // These three names are tied to positions in kReadings, so a new order there must be followed
    // here. The first is the verdict even for changes that involve no trigraph, such as two
    // declarations swapped inside a plain string.
    const Reading* trigraphs = &kReadings[0];
    // Expected where only digit separators reveal the change. In x = 1'0'; int a; int b; a reading
    // without them sees the literal '0' and then movable code; with them 1'0 is a number and the
    // next quote opens a literal that takes in both declarations.
    const Reading* separators = &kReadings[1];
    // Expected where only raw strings reveal the change. Read plainly, R"x( )" ends at its second
    // quote and the declarations after it are free to move; read raw, the literal runs on to )x"
    // and holds them.
    const Reading* raw = &kReadings[2];
    // In these strings ?\?/ is the text of a trigraph, escaped so that this file's own compiler
    // leaves it alone. The lines of a name defined twice keep their order among themselves while
    // others pass them: A 1, B 2, A 2 may become B 2, A 1, A 2, but not A 2, B 2, A 1. A
    // conditional travels with the function whose braces hold it; outside braces, or with another
    // directive inside, it is a barrier that code may not cross.
    const PiecesCase cases[] = {
        {"items change places", "f() { int a; /* x */\nint b; s = \"q\"; }\n",
         "f() { int b;\nint a; /* x */ s = \"q\"; }\n", nullptr},
        {"respelt increments, comparisons and loops", "i++; if (a < b) for (;;) {}\n",
         "i += 1; if (b > a) while (1) {}\n", nullptr},
        {"a declaration of two names split", "int a, b;\nlong c;\n", "long c;\nint b;\nint a;\n", nullptr},
        {"a layout's carriage return", "int a; // x\n#define N 1\r\n", "int a; // x\r\n#define N 1\n", nullptr},
        {"a carriage return alone ends a line comment", "int s; // x\rint a;\nint b;\n",
         "int s; // x\rint b;\nint a;\n", nullptr},
        {"a carriage return alone ends a directive", "#define N 1\rint a;\nint b;\n", "#define N 1\rint b;\nint a;\n",
         nullptr},
        {"code taken into a comment a carriage return ended", "int s; // x\rint a;\n", "int s; // x int a;\n",
         trigraphs},
        {"a declaration across a directive", "int a;\n#define X\nint b;\n", "int b;\n#define X\nint a;\n",
         trigraphs},
        {"inside a string", "s = \"{ int a; int b; }\";\n", "s = \"{ int b; int a; }\";\n", trigraphs},
        {"after an escaped quote", "s = \"\\\"{ int a; int b; }\";\n", "s = \"\\\"{ int b; int a; }\";\n",
         trigraphs},
        {"a comment spliced onto the next line", "// c \\\nint b;\nint a;\n", "// c \\\nint a;\nint b;\n",
         trigraphs},
        {"a comment spliced by a trigraph", "// c ?\?/\nint b;\nint a;\n", "// c ?\?/\nint a;\nint b;\n", trigraphs},
        {"a comment lost", "int a; /* x */\n", "int a;\n", trigraphs},
        {"a directive written with blanks", "# ifdef W\nint b;\n#  endif\nint a;\n",
         "# ifdef W\nint a;\n#  endif\nint b;\n", trigraphs},
        {"a literal after a digit separator", "c = '1'; x = 1'0'; int a; int b;\n",
         "c = '1'; x = 1'0'; int b; int a;\n", separators},
        {"inside a raw string", "s = R\"x( )\" int a; int b; )x\";\n", "s = R\"x( )\" int b; int a; )x\";\n", raw},
        // Runs of #define lines.
        {"a run of defines reordered with its comments", "int x;\n/* a */\n#define A 1\n\n// b\n#  define B(y) y\n",
         "int x;\n// b\n#  define B(y) y\n\n/* a */\n#define A 1\n", nullptr},
        {"a define moved past code", "#define A 1\nint x;\n#define B 2\n", "#define B 2\nint x;\n#define A 1\n",
         trigraphs},
        {"a define moved past another directive", "#define A 1\n#undef C\n#define B 2\n",
         "#define B 2\n#undef C\n#define A 1\n", trigraphs},
        {"a define moved past a literal", "#define A 1\n\"s\";\n#define B 2\n", "#define B 2\n\"s\";\n#define A 1\n",
         trigraphs},
        {"a define changed inside a run", "#define A 1\n#define B 2\n", "#define B 2\n#define A 2\n", trigraphs},
        {"a run's comment lost", "#define A 1\n/* b */\n#define B 2\n", "#define B 2\n#define A 1\n", trigraphs},
        {"a name defined twice keeps its lines", "#define A 1\n#define C 3\n#define A 2\n#define B 2\n",
         "#define A 1\n#define B 2\n#define A 2\n#define C 3\n", nullptr},
        {"a line moved past a line of a name defined twice", "#define A 1\n#define B 2\n#define A 2\n",
         "#define B 2\n#define A 1\n#define A 2\n", nullptr},
        {"the lines of a name defined twice swapped", "#define A 1\n#define B 2\n#define A 2\n",
         "#define A 2\n#define B 2\n#define A 1\n", trigraphs},
        {"an include is no define", "#include <a.h>\n#include <b.h>\n", "#include <b.h>\n#include <a.h>\n", trigraphs},
        // Functions that move with the whole conditionals of their bodies.
        {"a function moved with a conditional of its body",
         "int f() {\n#ifdef A\n  return 1;\n#else\n  return 2;\n#endif\n}\nint g() {\n  return 3;\n}\n",
         "int g() {\n  return 3;\n}\nint f() {\n#ifdef A\n  return 1;\n#else\n  return 2;\n#endif\n}\n", nullptr},
        {"a conditional of a body changed", "int f() {\n#ifdef A\n  return 1;\n#endif\n}\n",
         "int f() {\n#ifdef B\n  return 1;\n#endif\n}\n", trigraphs},
        {"code moved into a conditional of a body", "int f() {\n  g();\n#ifdef A\n  h();\n#endif\n}\n",
         "int f() {\n#ifdef A\n  h();\n  g();\n#endif\n}\n", trigraphs},
        {"a conditional outside braces keeps its place", "#ifdef A\nint a;\n#endif\nint b;\n",
         "int b;\n#ifdef A\nint a;\n#endif\n", trigraphs},
        {"a conditional that holds another directive keeps its place",
         "int f() {\n#ifdef A\n#define B\n#endif\n  return 1;\n}\n",
         "int f() {\n  return 1;\n#ifdef A\n#define B\n#endif\n}\n", trigraphs},
    };
    // EXPECT_EQ lets the loop go on after a failure, so one run reports all the failing rows, each
    // by its what text.
    for (const PiecesCase& c : cases)
        EXPECT_EQ(PropertyOf(DisagreeingReading(c.source, c.copy)), PropertyOf(c.breaks)) << c.what;
}

}  // namespace
}  // namespace tessel::fuzz
