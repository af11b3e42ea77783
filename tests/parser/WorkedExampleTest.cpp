// The function sum with three declarations and two assignments, byte for byte.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/SourceRun.h"

namespace tessel {
namespace {

using testing::SourceRun;

// The tests use offsets into this text: int a; begins at 23, long b; at 35, char c; at 48, a = n;
// at 61 and b = 2; at 73.
const std::string kSum =
    "int sum(int n)\r\n{"
    "\r\n    int a;"
    "\r\n    long b;"
    "\r\n    char c;"
    "\r\n    a = n;"
    "\r\n    b = 2;"
    "\r\n    return a;"
    "\r\n}\r\n";

// Records OutPos and the group table as each trace line is added.
struct Snapshots {
    void Take(const FileState& state, const std::string& line) {
        outPos.emplace_back(line, state.OutPos);
        // Copies only the entries in use, and copies them now, since the statements later take the
        // place of the declarations in the same table.
        groups.emplace_back(state.GroupTable.begin(), state.GroupTable.begin() + state.GroupCount);
        scopeCounts.push_back(state.ScopeCount);
    }
    // The three lists grow together: index i belongs to the same trace line in each.
    std::vector<std::pair<std::string, int32_t>> outPos;
    std::vector<std::vector<Ttable>> groups;
    std::vector<int32_t> scopeCounts;
};

TEST(WorkedExample, CapacityTracesOutputPositionsAndEntries) {
    // The offsets in both tests hold only while the text has these 99 bytes.
    ASSERT_EQ(kSum.size(), 99u);
    SourceRun run;
    Snapshots snapshots;
    FileState state;
    // The observer fills snapshots during the run, so it must be set before RunSingleFile.
    state.TraceObserver = [&](const FileState& s, const std::string& line) { snapshots.Take(s, line); };
    const std::string path = run.dir().Write("sum.c", kSum);
    const SingleFileResult result = RunSingleFile(state, kOpCapacity, path);
    EXPECT_EQ(result.Outcome, FileOutcome::Finished);
    // Three declarations have 6 orders, which hold 2 whole bits; two assignments have 2 orders and
    // hold 1.
    EXPECT_EQ(result.TotalBits, 3);
    // Capacity writes no group: the output is the source without its items.
    EXPECT_EQ(result.Output, kSum.substr(0, 23) + kSum.substr(29, 6) + kSum.substr(42, 6) + kSum.substr(55, 6) + kSum.substr(79));
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"_________ int sum", 0}, {"func param->n", 0}, {"adding_l int a", 29}, {"adding_l long b", 42},
        {"adding_l char c", 55},  {"2", 61},            {"body-->", 61},        {"exp:a:=n;", 61},
        {"exp:b:=2;", 67},        {"1", 79},            {"body<--", 97}};
    EXPECT_EQ(snapshots.outPos, expected);
    EXPECT_EQ(state.TraceList.size(), expected.size());
    const std::vector<Ttable> declarations = {{"a", "int"}, {"b", "long"}, {"c", "char"}};
    EXPECT_EQ(snapshots.groups[5], declarations);
    EXPECT_EQ(snapshots.scopeCounts[6], 4);  // n, a, b, c
    // The row of a target gives the offset where its statement starts, the row with -1 the offset
    // of its last character. b starts at 67, not 73, because the line break and indent before it
    // move with it. The literal 2 gets no row.
    const std::vector<Ttable> statements = {{"a", "61"}, {"n", "0"}, {"66", "-1"}, {"b", "67"}, {"78", "-1"}};
    EXPECT_EQ(snapshots.groups[9], statements);
}

TEST(WorkedExample, EveryThreeBitMessageIsWrittenAsDescribedAndReadBack) {
    const std::string lineA = "int a;\r\n", lineB = "long b;\r\n", lineC = "char c;\r\n";
    const std::string stmtA = kSum.substr(61, 6), stmtB = kSum.substr(67, 12);
    ASSERT_EQ(stmtA, "a = n;");
    // The line breaks and indents around the declarations stay where they were; the declarations
    // themselves follow after them.
    const std::string prefix = kSum.substr(0, 17) + kSum.substr(17, 6) + kSum.substr(29, 6) +
                               kSum.substr(42, 6) + kSum.substr(55, 6);
    const std::string suffix = kSum.substr(79);
    // The bits are the rank of the order in a sorted list: 00 is abc, 01 acb, 10 bac, 11 bca. The
    // ranks 4 and 5, cab and cba, are not used, as 2 bits end at 3.
    const std::vector<std::pair<std::string, std::string>> declarationOrders = {
        {"00", lineA + lineB + lineC},
        {"01", lineA + lineC + lineB},
        {"10", lineB + lineA + lineC},
        {"11", lineB + lineC + lineA}};
    for (const auto& [declBits, declLines] : declarationOrders) {
        for (const char stmtBit : {'0', '1'}) {
            const std::string message = declBits + stmtBit;
            SCOPED_TRACE(message);
            SourceRun run;
            const SingleFileResult written = run.Write(kSum, message);
            ASSERT_EQ(written.Outcome, FileOutcome::Finished);
            EXPECT_EQ(written.MessagePos, 3u);
            const std::string statements = stmtBit == '0' ? stmtA + stmtB : stmtB + stmtA;
            EXPECT_EQ(written.Output, prefix + declLines + statements + suffix);
            const SingleFileResult read = run.Read(written.Output);
            EXPECT_EQ(read.Bits, message);
            EXPECT_EQ(read.TotalBits, 3);
        }
    }
}

}  // namespace
}  // namespace tessel
