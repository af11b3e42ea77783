#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parser/FunctionBodyParser.h"
#include "support/SourceRun.h"

namespace tessel {
namespace {

using testing::SourceRun;
using Lines = std::vector<std::string>;

// The bit counts that the group steps traced, in order.
Lines GroupBits(const FileState& state) {
    Lines bits;
    for (const std::string& line : state.TraceList)
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) bits.push_back(line);
    return bits;
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(IsPlainDeclarator, RejectsBracketsColonsAndInitializers) {
    for (const char* plain : {"", "a", "*p", "**pp", "&r"}) EXPECT_TRUE(IsPlainDeclarator(plain)) << plain;
    for (const char* bad : {"f(", "a)", "A::f", "v<", "x=", "t>", "a[10]", "b]", "x{1}", "y{}"})
        EXPECT_FALSE(IsPlainDeclarator(bad)) << bad;
}

struct HeadCase {
    const char* body;
    Lines groupBits;  // the bit count of every group step, in order
};

// How the head of a body splits into declaration groups.
TEST(ParseFunctionBody, DeclarationGroups) {
    const std::vector<HeadCase> cases = {
        {"int a; int b;", {"1"}},                                  // only declarations
        {"int a, b;", {"1"}},                                      // two entries of one declaration
        {"int p; int q; int a = 0; int b; int c; return;", {"1", "1"}},  // an initializer closes the group
        {"int w; int i, buf[10]; int y; int z;", {"0", "1"}},      // an array at ";": the head goes on
        {"int w; int a[3], b; int c;", {"0"}},                     // an array at "," ends the head
        {"int a; int b; if (x) return; int c; int d;", {"1"}},     // the construct closes, c ends the head
        {"int a; { int x; } int b; return;", {"0", "0", "0"}},     // a brace ends the group
        {"int a; int b; { int x; int y; } int c; int d;", {"1", "1", "1"}},  // each block its own groups
        {"int a; int b; typedef char T; int c; int d;", {"1", "1"}},  // a local typedef ends the group
        {"int a; int b; extern int e; int c; int d;", {"1", "1"}},  // so does an extern declaration
        {"int a; int b; enum { E } e; int c; int d;", {"1", "1"}},  // and a local type
        {"int a; x * y; int c; int d;", {"0", "1"}},               // x is no type: the expression stays where it is
        {"int a; T b, c; int d; int e;", {"0"}},                   // T is not seen: never split
        {"int a; int b; goto out; int c; out: return;", {"1"}},    // a goto is no declaration
        {"int a; size_t n; FILE *f; uint32_t u; return;", {"4"}},  // standard types
        {"int a; static int[] v; int y; int z; return;", {"0"}},   // "static" alone is no type: the head ends
        {"struct s { int m; } v; int a; int b; return;", {"1"}},  // the construct does not end the head
    };
    for (const HeadCase& c : cases) {
        const std::string source = std::string("void f(int x) { ") + c.body + " }\n";
        SCOPED_TRACE(source);
        SourceRun run;
        const SingleFileResult result = run.Capacity(source);
        EXPECT_EQ(result.Outcome, FileOutcome::Finished);
        EXPECT_EQ(GroupBits(run.state), c.groupBits);
    }
}

TEST(ParseFunctionBody, PointerDeclaratorsKeepTheirMarksAndTheTypesTrailingBlank) {
    SourceRun run;
    run.Capacity("void f() { int *p, **q; }");
    const Lines expected = {"_________ void f", "adding_l int  *p", "adding_l int  **q", "1", "body-->", "body<--"};
    EXPECT_EQ(run.state.TraceList, expected);
    const SingleFileResult written = run.Write("void f() { int *p, **q; }", "1");
    EXPECT_EQ(written.Output, "void f() {  int  *p;\r\nint  **q;\r\n}");
}

TEST(ParseFunctionBody, SemicolonAfterTheBodyGoesWithIt) {
    SourceRun run;
    const std::string source = "void f() { int a; int b; };int g;";
    const SingleFileResult result = run.Capacity(source);
    EXPECT_EQ(result.Outcome, FileOutcome::Finished);
    EXPECT_EQ(run.state.TraceList.back(), "adding int g");
    EXPECT_EQ(run.Write(source, "0").Output, "void f() {   int a;\r\nint b;\r\n};int g;");
}

// A group in front of do, try, catch or asm is closed before the construct,
// so its lines stay where the declarations stood.
TEST(ParseFunctionBody, GroupIsClosedBeforeEveryMarkingConstruct) {
    const std::vector<std::string> constructs = {
        "do { ch = 0; } while (ch != 0);", "try { ch = 1; } catch (...) { }", "asm (\"nop\");",
        "if (x) do { ch = 0; } while (ch);", "while (ch) { ch = 0; }"};
    for (const std::string& construct : constructs) {
        const std::string source = "int main(int x) {\n    int ch, y;\n    " + construct + "\n    return 0;\n}\n";
        SCOPED_TRACE(source);
        SourceRun run;
        const SingleFileResult written = run.Write(source, "1");
        ASSERT_EQ(written.Outcome, FileOutcome::Finished);
        EXPECT_EQ(written.Output, "int main(int x) {\n    \n    int y;\r\nint ch;\r\n" + construct + "\n    return 0;\n}\n");
        EXPECT_EQ(run.Read(written.Output).Bits, "1");
        EXPECT_EQ(run.Read(source).Bits, "0");
    }
}

// A name followed by "<", ">" or ":" ends the head; the group is written in
// front of that statement, not after it, where a read would no longer find it
// (a copy written after "double n:" would be "double n:int a;...").
TEST(ParseFunctionBody, GroupIsClosedBeforeANameFollowedByAComparisonOrAColon) {
    for (const std::string statement : {"int n > 0;", "int n < 0;", "double n:e;"}) {
        const std::string source = "void f() {\n  int b;\n  int a;\n  " + statement + "\n  return;\n}\n";
        SCOPED_TRACE(source);
        SourceRun run;
        const SingleFileResult written = run.Write(source, "0");
        EXPECT_EQ(written.Output, "void f() {\n  \n  \n  int a;\r\nint b;\r\n" + statement + "\n  return;\n}\n");
        EXPECT_EQ(run.Read(written.Output).Bits, "0");
        EXPECT_EQ(run.Read(source).Bits, "1");
    }
}

// Declarations whose rewrite would lose or change a word or a sign are
// copied unchanged and close the group before them.
TEST(ParseFunctionBody, DeclarationsThatARewriteWouldDamageAreCopiedUnchanged) {
    const std::vector<std::string> declarations = {
        "char c{'x'};",         "int a, /* count */ b;", "int *p UNUSED;", "int c{sizeof x};",
        "int *ptr UNUSED;",     "int * const p;",        "bitset<sizeof(int)> b;",
        "int a,\n#define N 3\n b;", "int x{1}, y;",      "map<string, vector<int> > m;",
        "vector<unsigned int> v;", "int /**/ b;", "int b0, b1,;"};
    for (const std::string& declaration : declarations) {
        const std::string source =
            "using namespace std;\nvoid f() {\n  int k;\n  int m;\n  " + declaration + "\n  int z;\n  int y;\n  return;\n}\n";
        SCOPED_TRACE(declaration);
        SourceRun run;
        const SingleFileResult written = run.Write(source, "11");
        ASSERT_EQ(written.Outcome, FileOutcome::Finished);
        EXPECT_EQ(Occurrences(written.Output, declaration), 1u) << written.Output;
        EXPECT_EQ(run.Read(written.Output).Bits.substr(0, 2), "11");
    }
}

std::string Declarations(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) text += "  int v" + std::to_string(100 + i) + ";\n";
    return text;
}

// A group holds 21 entries: the 22nd declarator closes it and opens the next
// one, at the same entry in a read as in a write.
TEST(ParseFunctionBody, MoreThanTwentyOneDeclarationsSplitAfterTheTwentyFirstEntry) {
    struct SplitCase {
        std::string head;
        Lines groupBits;
        size_t linesWritten;
    };
    const std::vector<SplitCase> cases = {
        {Declarations(1, 25), {"65", "4"}, 25},
        {Declarations(1, 20) + "  int w, x;\n  int y;\n", {"65", "1"}, 23},
        {Declarations(1, 20) + "  int w, x, y[3];\n  int z;\n", {"61", "0"}, 21},
        {"  int " + std::string("a1,a2,a3,a4,a5,a6,a7,a8,a9,b1,b2,b3,b4,b5,b6,b7,b8,b9,c1,c2,c3,c4,c5") + ";\n",
         {"65", "1"}, 23},
    };
    for (const SplitCase& c : cases) {
        const std::string source = "void f() {\n" + c.head + "  return;\n}\n";
        SCOPED_TRACE(source);
        SourceRun run;
        const SingleFileResult capacity = run.Capacity(source);
        EXPECT_EQ(GroupBits(run.state), c.groupBits);
        std::string message(static_cast<size_t>(capacity.TotalBits), '0');
        for (size_t i = 0; i < message.size(); i += 3) message[i] = '1';
        const SingleFileResult written = run.Write(source, message);
        ASSERT_EQ(written.Outcome, FileOutcome::Finished);
        for (int i = 1; i <= 25; ++i) {
            const std::string name = " v" + std::to_string(100 + i) + ";";
            EXPECT_EQ(Occurrences(written.Output, name), Occurrences(source, name)) << name;
        }
        EXPECT_EQ(Occurrences(written.Output, "\r\n"), c.linesWritten);
        const SingleFileResult read = run.Read(written.Output);
        EXPECT_EQ(read.Bits, message);
        EXPECT_EQ(GroupBits(run.state), c.groupBits);
    }
}

TEST(ParseFunctionBody, NamesBeyondTheScopeTableAreDropped) {
    const std::string source = "void f() {\n" + Declarations(1, 300) + "  v101 = v102;\n  v399 = v101;\n  return;\n}\n";
    SourceRun run;
    const SingleFileResult capacity = run.Capacity(source);
    ASSERT_EQ(capacity.Outcome, FileOutcome::Finished);
    EXPECT_EQ(run.state.ScopeCount, kTableSize);
    const Lines& traces = run.state.TraceList;
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "exp:v101:=v102;"), 1);
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "exp:v399:=v101;"), 0);
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

using testing::SourceRun;

struct BarrierCase {
    const char* why;
    std::string globals;  // before the function
    std::string body;     // holds the barrier once
    std::string barrier;
};

// Whether each name's declaration stands before the barrier.
std::vector<bool> SidesOf(const std::string& text, const std::string& barrier, const std::vector<std::string>& names) {
    const size_t at = text.find(barrier);
    std::vector<bool> sides;
    for (const std::string& name : names) {
        const size_t place = text.find(" " + name + ";");
        sides.push_back(place != std::string::npos && place < at);
    }
    return sides;
}

// Nothing moves across a directive, a local definition, an object whose
// construction may do something or a statement that may be an expression;
// every message still reads back.
TEST(ParseFunctionBody, NothingMovesAcrossWhatChangesTheMeaningOfWhatFollows) {
    const std::vector<BarrierCase> cases = {
        {"a #define", "", "#define T char *\n", "#define"},
        {"an #undef", "#define T int\n", "#undef T\n", "#undef"},
        {"an #include", "", "#include \"local.h\"\n", "#include"},
        {"a #pragma", "", "#pragma pack(1)\n", "#pragma"},
        {"a #line", "", "#line 40\n", "#line"},
        {"a local typedef", "typedef long T;\n", "typedef char T;\n", "typedef char"},
        {"an extern declaration", "", "extern int e;\n", "extern"},
        {"a local structure", "", "struct s { int m; };\n", "struct s"},
        {"a local enumeration", "", "enum { E1, E2 };\n", "enum"},
        {"a nested block", "", "{ int x0; int x1; }\n", "}\n"},
        {"an object with a constructor", "struct Logger { Logger(); };\n", "Logger l;\n", "Logger l"},
        {"an expression that reads like a declaration", "int x, y;\n", "x * y;\n", "x * y"},
        {"a statement group's directive", "", "a0 = 1; a1 = 2;\n#define Z 3\nb0 = Z; b1 = 4;\n", "#define Z"},
    };
    const std::vector<std::string> names = {"a0", "a1", "b0", "b1"};
    for (const BarrierCase& c : cases) {
        const std::string source = c.globals + "int f(void) {\n  int a0;\n  int a1;\n" + c.body +
                                   "  int b0;\n  int b1;\n  b1 = 0;\n  return b1;\n}\n";
        SCOPED_TRACE(c.why);
        SourceRun run;
        const std::vector<bool> sides = SidesOf(source, c.barrier, names);
        const std::string name = "source.cpp";  // where a structure may have a constructor
        const int32_t bits = run.Run(kOpCapacity, source, "", name).TotalBits;
        for (const char fill : {'0', '1'}) {
            const std::string message(static_cast<size_t>(bits), fill);
            const SingleFileResult written = run.Run(kOpWrite, source, message, name);
            ASSERT_EQ(written.Outcome, FileOutcome::Finished);
            EXPECT_EQ(SidesOf(written.Output, c.barrier, names), sides) << written.Output;
            EXPECT_EQ(run.Run(kOpRead, written.Output, "", name).Bits, message);
        }
    }
}

// Of a type that the file does not declare, "T a;" moves in C, where no
// object has a constructor, and stays in C++.
TEST(ParseFunctionBody, AnUnseenTypeMovesOnlyWhereNoConstructorCanRun) {
    const std::string source = "int f(void) {\n  int a;\n  yaml_event_t e;\n  return 0;\n}\n";
    SourceRun run;
    EXPECT_EQ(run.Run(kOpCapacity, source, "", "source.c").TotalBits, 1);
    EXPECT_EQ(run.Run(kOpCapacity, source, "", "source.cpp").TotalBits, 0);
}

// A declaration whose type is a macro is never split, nor its items moved.
TEST(ParseFunctionBody, ADeclarationOfAMacroTypeStaysWhole) {
    const std::string source = "#define PCHAR char *\nint f(void) {\n  int a;\n  int b;\n  PCHAR p, q;\n  int c;\n  int d;\n"
                               "  return 0;\n}\n";
    SourceRun run;
    EXPECT_EQ(run.Capacity(source).TotalBits, 1);
    for (const std::string message : {"0", "1"}) {
        const SingleFileResult written = run.Write(source, message);
        EXPECT_NE(written.Output.find("PCHAR p, q;\n  int c;\n  int d;\n"), std::string::npos) << written.Output;
    }
}

// "int a{1};" initializes: it closes the group and is copied as it stands.
TEST(ParseFunctionBody, BraceInitializationIsNoPlainDeclaration) {
    const std::string source = "int f(void) {\n  int a{1};\n  int b{a + 1};\n  int c;\n  int d;\n  return b;\n}\n";
    SourceRun run;
    EXPECT_EQ(run.Capacity(source).TotalBits, 1);
    const SingleFileResult written = run.Write(source, "1");
    EXPECT_NE(written.Output.find("  int a{1};\n  int b{a + 1};\n"), std::string::npos) << written.Output;
    EXPECT_EQ(run.Read(written.Output).Bits, "1");
}

}  // namespace
}  // namespace tessel
