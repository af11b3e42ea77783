/*
 * Pins down how text, result bits and trace lines are appended to one FileState. Source bytes
 * reach Output as a range given to CopySourceRange, or through CopyGroupEntry, which finds the
 * range by way of SortedRows and the group entries; WriteGroupEntry instead builds a line from an
 * entry's type and name. Entries, and SortedRows where it is used, have to be filled before those
 * calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/OutputWriter.h"
#include "parser/SymbolTables.h"
#include "platform/Errors.h"

namespace tessel {
namespace {


struct OutputWriterTest : ::testing::Test {
    OutputWriterTest() { state.SourceBytes = kSource; }
    std::string Output() const { return state.Output; }

    static constexpr const char* kSource = "{ a=b;\r\n  c=d; }";  // 16 bytes
    FileState state;
};

TEST_F(OutputWriterTest, CopySourceRangeBounds) {
    struct Case {
        int32_t from;
        int32_t to;
        std::string appended;
    };
    // Both ends count from 0 and belong to the range, so 2..5 is the four bytes "a=b;". An end of
    // 16 still gives all 16 bytes, but 17 gives nothing rather than a shortened copy.
    const std::vector<Case> cases = {
        {5, 4, ""},                         // from above to
        {0, 16, kSource},                   // to is just past the last byte
        {0, 17, ""},                        // a range further out appends nothing
        {0, 15, kSource},
        {2, 5, "a=b;"},
        {15, 16, "}"},
        {0, -1, ""},
    };
    for (const auto& c : cases) {
        state.Output.clear();
        CopySourceRange(state, c.from, c.to);
        EXPECT_EQ(Output(), c.appended) << c.from << ".." << c.to;
    }
}

TEST_F(OutputWriterTest, OutputCallsAppendInCallOrder) {
    CopySourceRange(state, 0, 1);
    CopySourceRange(state, 2, 5);
    AddGroupEntry(state, "unsigned long", "count", false);
    WriteGroupEntry(state, 1);
    EXPECT_EQ(Output(), "{ a=b;unsigned long count;\r\n");
}

// Entries are numbered from 1. One blank joins type and name even when the type already ends in
// one, hence the two blanks in "int  x;".
TEST_F(OutputWriterTest, WriteGroupEntryWritesOneUnindentedLinePerEntry) {
    AddGroupEntry(state, "int ", "x", false);
    AddGroupEntry(state, "vector<int>", "*p", false);
    WriteGroupEntry(state, 2);
    WriteGroupEntry(state, 1);
    EXPECT_EQ(Output(), "vector<int> *p;\r\nint  x;\r\n");
}

// The group of kSource: "a=b;" starts at 2, its ";" at 5; "\r\n  c=d;" starts
// at 6, its ";" at 13.
void FillStatements(FileState& state) {
    state.GroupFlag = 1;
    // Each statement ends with a "-1" row whose second value is the position of its semicolon;
    // rows 1 and 4 hold the starts.
    AddGroupEntry(state, "2", "a", false);
    AddGroupEntry(state, "0", "b", false);
    AddGroupEntry(state, "-1", "5", false);
    AddGroupEntry(state, "6", "c", false);
    AddGroupEntry(state, "0", "d", false);
    AddGroupEntry(state, "-1", "13", false);
}

TEST_F(OutputWriterTest, CopyGroupEntryCopiesAStatementThroughItsSemicolon) {
    FillStatements(state);
    // SortedRows is indexed from 0 but holds row numbers from 1. Place 1 leads to row 4, whose
    // start 6 and closing row's 13 give bytes 6..13.
    state.SortedRows[0] = 4;
    state.SortedRows[1] = 1;
    CopyGroupEntry(state, 1);
    CopyGroupEntry(state, 2);
    EXPECT_EQ(Output(), "\r\n  c=d;a=b;");
}

// With no "-1" row, the last entry's second value, 7, serves as the end, so bytes 2..7 include the
// line break.
TEST_F(OutputWriterTest, CopyGroupEntryStopsAtTheLastEntryWithoutAClosingRow) {
    AddGroupEntry(state, "2", "a", false);
    AddGroupEntry(state, "0", "7", false);
    state.SortedRows[0] = 1;
    CopyGroupEntry(state, 1);
    EXPECT_EQ(Output(), "a=b;\r\n");
}

TEST_F(OutputWriterTest, CopyGroupEntryRejectsPositionsThatAreNoNumbers) {
    AddGroupEntry(state, "2x", "a", false);
    AddGroupEntry(state, "-1", "5", false);
    state.SortedRows[0] = 1;
    try {
        CopyGroupEntry(state, 1);
        FAIL() << "no conversion error";
    } catch (const ConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'2x' is not a valid integer value");
    }
}

TEST_F(OutputWriterTest, AppendResultBitsAppendsPositionsOneToCount) {
    using namespace std::string_literals;
    // Positions 1 to 4 lie between two NUL bytes. The s suffix keeps the length past the first
    // NUL, and splitting the literal keeps "\0" from merging with the digits into one octal
    // escape.
    AppendResultBits(state, "\0" "1011" "\0"s, 0);
    EXPECT_EQ(state.ResultBits, "");
    AppendResultBits(state, "\0" "1011" "\0"s, 4);
    AppendResultBits(state, "\0" "01" "\0"s, 1);
    EXPECT_EQ(state.ResultBits, "10110");
}

TEST_F(OutputWriterTest, TraceLinesKeepCallOrderAndReachTheObserver) {
    std::vector<std::string> observed;
    state.TraceObserver = [&](const FileState& seen, const std::string& line) {
        EXPECT_EQ(&seen, &state);
        observed.push_back(line);
    };
    TraceLine(state, "2");
    TraceLine(state, "int x");
    TraceLine(state, "2");
    const std::vector<std::string> expected = {"2", "int x", "2"};
    EXPECT_EQ(state.TraceList, expected);
    EXPECT_EQ(observed, expected);
}

}  // namespace
}  // namespace tessel
