/*
 * Checks how neighbouring assignments of a function body are collected into a group whose order
 * carries message bits. Each parser test builds a small function as text and runs it through a
 * SourceRun, whose state keeps the trace lines. The traces show which statements were collected,
 * and TotalBits shows whether they formed a group: two statements that may change places give one
 * bit, a single one gives none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parser/StatementGroups.h"
#include "support/SourceRun.h"

namespace tessel {
namespace {

using testing::SourceRun;

bool Traced(const FileState& state, const std::string& line) {
    return std::find(state.TraceList.begin(), state.TraceList.end(), line) != state.TraceList.end();
}

TEST(IsPlainAssignment, RejectsAddressesPointersAndIndexes) {
    // An empty statement counts as plain, and a lone ] is enough to refuse one.
    EXPECT_TRUE(IsPlainAssignment(""));
    EXPECT_TRUE(IsPlainAssignment("a=b+c;"));
    for (const char* bad : {"a=&b;", "a=*p;", "a=b[1];", "a=b];"}) EXPECT_FALSE(IsPlainAssignment(bad)) << bad;
}

// Which statements after "c = d;" join its group.
TEST(StatementPhase, WhichAssignmentsJoinAGroup) {
    struct JoinCase {
        const char* statement;
        const char* trace;  // the collected statement's trace, or nullptr
    };
    const std::vector<JoinCase> cases = {
        {"a = b;", "exp:a:=b;"},   {"a += b;", "exp:a:=b;"},  {"a = b - 1;", "exp:a:=b-1;"},
        {"a = f(b);", nullptr},    {"a = b * c;", nullptr},    {"a -= b;", nullptr},
        {"p->x = 1;", nullptr},    {"a[i] = 1;", nullptr},     {"s.x = 1;", nullptr},
        {"if (x) a = 1;", nullptr}, {"a = \"text\";", "exp:a:=;"},
    };
    for (const JoinCase& c : cases) {
        // c = d; is collected in every case, so the statement after it alone decides the result:
        // two members have 2 orders and give 1 bit, one member gives 0.
        const std::string source =
            std::string("void f(int a, int b, int c, int d, int i, int x) {\n  c = d;\n  ") + c.statement + "\n  return;\n}\n";
        SCOPED_TRACE(source);
        SourceRun run;
        const SingleFileResult result = run.Capacity(source);
        ASSERT_EQ(result.Outcome, FileOutcome::Finished);
        EXPECT_TRUE(Traced(run.state, "exp:c:=d;"));
        const bool joined = c.trace != nullptr;
        if (joined) {
            EXPECT_TRUE(Traced(run.state, c.trace));
        }
        EXPECT_EQ(result.TotalBits, joined ? 1 : 0);
    }
}

// "b = a" shares a with the first statement: the group is cut after the
// second, the third is copied unchanged and what follows is read again.
TEST(StatementPhase, CutGroupIsWrittenThenReadAgain) {
    const std::string source =
        "void f(int a, int b, int c, int d) {\n  a = 1;\n  c = 2;\n  b = a;\n  d = 3;\n  return;\n}\n";
    SourceRun run;
    const SingleFileResult capacity = run.Capacity(source);
    EXPECT_EQ(capacity.TotalBits, 1);
    // The 1 is the capacity of the cut group a, c and the last 0 that of d = 3; standing alone. d
    // = 3; is traced twice because it was first collected behind b = a; and then read again after
    // the cut.
    const std::vector<std::string> expectedTraces = {
        "_________ void f", "func param->a", "func param->b", "func param->c", "func param->d", "body-->",
        "exp:a:=1;", "exp:c:=2;", "exp:b:=a;", "exp:d:=3;", "1", "exp:d:=3;", "0", "body<--"};
    EXPECT_EQ(run.state.TraceList, expectedTraces);

    const SingleFileResult written = run.Write(source, "1");
    // Bit 1 picks the second of the two orders, so c = 2; comes before a = 1;, while b = a; still
    // follows both and reads the a just set.
    EXPECT_EQ(written.Output,
              "void f(int a, int b, int c, int d) {\n  \n  c = 2;a = 1;\n  b = a;\n  d = 3;\n  return;\n}\n");
    EXPECT_EQ(run.Read(written.Output).Bits, "1");
    EXPECT_EQ(run.Read(source).Bits, "0");
}

// In C++ "x = 1" may call the program's own operator: only names of
// arithmetic and pointer types join a group there; C has no such operators.
TEST(StatementPhase, InCppOnlyNamesWithBuiltInOperatorsJoin) {
    const std::string noisy = "struct Noisy { int v; Noisy &operator=(int x) { v = x; return *this; } };\n";
    struct OperatorCase {
        const char* name;
        std::string source;
        int32_t bits;
    };
    // The 1 of the fourth case comes from the two declarations Noisy a and Noisy b, not from the
    // assignments. The last two cases have the same text, so the file name alone makes the
    // difference: a.h is held to the C++ rule, a.c is not.
    const std::vector<OperatorCase> cases = {
        {"a.cpp", "int f(int a, long b) {\n  a = 1;\n  b = 2;\n  return a;\n}\n", 1},
        {"a.cpp", "int f(const unsigned a, long b) {\n  b = 1;\n  a = 2;\n  return a;\n}\n", 1},
        {"a.cpp", noisy + "int f(Noisy a, Noisy b) {\n  a = 1;\n  b = 2;\n  return 0;\n}\n", 0},
        {"a.cpp", noisy + "int f(int n) {\n  Noisy a;\n  Noisy b;\n  a = n;\n  b = 2;\n  return 0;\n}\n", 1},
        {"a.h", "int f(T a, T b) {\n  a = 1;\n  b = 2;\n  return 0;\n}\n", 0},
        {"a.c", "int f(T a, T b) {\n  a = 1;\n  b = 2;\n  return 0;\n}\n", 1},
    };
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "\n" + c.source);
        SourceRun run;
        const SingleFileResult result = run.Run(kOpCapacity, c.source, "", c.name);
        ASSERT_EQ(result.Outcome, FileOutcome::Finished);
        EXPECT_EQ(result.TotalBits, c.bits);
    }
}

TEST(StatementPhase, SixthFourEntryStatementGivesUpTheFile) {
    std::string body;
    for (int i = 0; i < 6; ++i) body += "  v = x + y;\n";
    SourceRun run;
    EXPECT_EQ(run.Capacity("void f(int v, int x, int y) {\n" + body + "}\n").Outcome, FileOutcome::Unfinished);
    // One statement line is 13 characters, so this leaves five of the six. Each takes four
    // entries, for v, x, y and its end: five make 20, six would need 24, more than the 21 a group
    // table accepts.
    body.resize(body.size() - 13);
    EXPECT_EQ(run.Capacity("void f(int v, int x, int y) {\n" + body + "}\n").Outcome, FileOutcome::Finished);
}

}  // namespace
}  // namespace tessel
