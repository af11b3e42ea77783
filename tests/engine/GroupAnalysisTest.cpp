/*
 * Tests how a group of statements or declarations is checked for conflicts, sorted into canonical
 * order and ranked. Each test fills the group table of a fresh FileState, mostly through
 * GroupFixture, then calls one function and reads the outcome from its out-parameters or from the
 * arrays in that state. The table must be filled first, since analysis, sorting and ranking all
 * work on it. Row numbers stored in the arrays count from 1, which leaves 0 to mark an unused
 * slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GroupFixture.h"
#include "engine/GroupAnalysis.h"

namespace tessel {
namespace {

using testing::GroupFixture;

// Reads GroupTable from index 0, so entry i here is row i + 1 in the row arrays.
std::vector<std::string> GroupNames(const FileState& state) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < state.GroupCount; ++i) names.push_back(state.GroupTable[i].Name);
    return names;
}

// Copies the start of a fixed-size array; count must not exceed kPermutationSize. Several tests
// ask for one element more than was ranked, to show that the next slot is 0.
std::vector<int32_t> FirstOf(const std::array<int32_t, kPermutationSize>& values, size_t count) {
    return {values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count)};
}

// In " a=x; b=x;" the second statement begins at byte 5, right after the first semicolon, and its
// own semicolon is byte 9, so the rejected range is 5 to 9. Later statements are not looked at for
// acceptance once one conflicts: with c=q rejected, d=r is not counted either. A complete group
// reports the empty range 0 to -1.
TEST(AnalyzeGroup, KeepsTheLongestConflictFreeRunFromTheStart) {
    struct Case {
        const char* text;
        int32_t accepted;
        bool complete;
        int32_t rejectStart;
        int32_t rejectEnd;
    };
    const std::vector<Case> cases = {
        {" a=b; c=d;", 2, true, 0, -1},
        {" a=x; b=x;", 1, false, 5, 9},                // shared read name; ";" from the last row
        {" a=x; b=y; c=x;", 2, false, 10, 14},         // first and third conflict
        {" a=p; b=q; c=q; d=r;", 2, false, 10, 14},    // end is the fourth's start minus 1
        {" a=b; a=c;", 1, false, 5, 9},                // same target
        {" x=x+1;", 1, true, 0, -1},                   // reading its own target is no conflict
        {" x=x+1; y=x;", 1, false, 7, 11},
    };
    for (const auto& c : cases) {
        GroupFixture f;
        f.Statements(c.text);
        Tlexemma lexeme{77, "x"};
        // The outputs start with values that no row expects, so one that AnalyzeGroup fails to
        // write shows up as a mismatch.
        bool complete = !c.complete;
        int32_t rejectStart = 123;
        int32_t rejectEnd = 456;
        EXPECT_EQ(AnalyzeGroup(f.state, lexeme, complete, rejectStart, rejectEnd), c.accepted)
            << c.text;
        EXPECT_EQ(complete, c.complete) << c.text;
        EXPECT_EQ(rejectStart, c.rejectStart) << c.text;
        EXPECT_EQ(rejectEnd, c.rejectEnd) << c.text;
        // A complete group leaves the lexeme as it was passed in. After a rejection it becomes ";"
        // one byte past the rejected range, for example position 10 for the range 5 to 9.
        const Tlexemma expected = c.complete ? Tlexemma{77, "x"} : Tlexemma{c.rejectEnd + 1, ";"};
        EXPECT_EQ(lexeme.position, expected.position) << c.text;
        EXPECT_EQ(lexeme.text, expected.text) << c.text;
    }
}

// An info of "0" marks a read and "-1" a close, so neither row opens a statement. Nothing is
// accepted, but nothing is rejected either, hence complete is true.
TEST(AnalyzeGroup, GroupWithoutHeadsAcceptsNothing) {
    GroupFixture f;
    AddGroupEntry(f.state, "0", "a", false);
    AddGroupEntry(f.state, "-1", "9", false);
    Tlexemma lexeme;
    bool complete = false;
    int32_t rejectStart = 1;
    int32_t rejectEnd = 1;
    EXPECT_EQ(AnalyzeGroup(f.state, lexeme, complete, rejectStart, rejectEnd), 0);
    EXPECT_TRUE(complete);
    EXPECT_EQ(rejectStart, 0);
    EXPECT_EQ(rejectEnd, -1);
}

// As a signed char, \xe9 would be negative and sort before "*"; as an unsigned byte it is 233 and
// comes last. A name that is a prefix of another goes first, as "a" before "a1".
TEST(CanonicalOrder, SortsNamesAsUnsignedBytes) {
    GroupFixture f;
    f.Declarations({"b", "_a", "A", "*p", "\xe9", "a1", "a"});
    SortDeclarations(f.state);
    EXPECT_EQ(GroupNames(f.state),
              (std::vector<std::string>{"*p", "A", "_a", "a", "a1", "b", "\xe9"}));
}

// The infos tell the four x entries apart. The a entry, added last, moves to the front while long,
// int, char and short keep their order, which an unstable sort would not ensure.
TEST(CanonicalOrder, EqualNamesKeepTheirSourceOrder) {
    GroupFixture f;
    for (const char* info : {"long", "int", "char", "short"}) AddGroupEntry(f.state, info, "x", false);
    AddGroupEntry(f.state, "int", "a", false);
    SortDeclarations(f.state);
    std::vector<std::string> infos;
    for (int32_t i = 0; i < f.state.GroupCount; ++i) infos.push_back(f.state.GroupTable[i].Info);
    EXPECT_EQ(infos, (std::vector<std::string>{"int", "long", "int", "char", "short"}));
}

// Sorted, the names are a, b, c, so source entry b gets 2, a gets 1 and c gets 3. SortTable still
// starts with b, the source order, while GroupTable ends up sorted.
TEST(CanonicalOrder, RankDeclarationsGivesEachSourcePlaceItsCanonicalPosition) {
    GroupFixture f;
    f.Declarations({"b", "a", "c"});
    RankDeclarations(f.state);
    EXPECT_EQ(FirstOf(f.state.PermCode, 4), (std::vector<int32_t>{2, 1, 3, 0}));
    EXPECT_EQ(f.state.SortTable[0].Name, "b");
    EXPECT_EQ(GroupNames(f.state), (std::vector<std::string>{"a", "b", "c"}));
}

// Sorted order is a, x, x. Both x entries get 3 and position 2 goes unused, so PermCode is not a
// true permutation when declarations repeat.
TEST(CanonicalOrder, IdenticalDeclarationsBothTakeTheLaterPosition) {
    GroupFixture f;
    f.Declarations({"x", "x", "a"});
    RankDeclarations(f.state);
    EXPECT_EQ(FirstOf(f.state.PermCode, 3), (std::vector<int32_t>{3, 3, 1}));
}

// The fixture adds no row for a digit, so each statement takes two rows and the heads are rows 1
// and 3. Sorting puts x (row 3) before y (row 1), which makes y second and x first in PermCode.
TEST(CanonicalOrder, RankStatementsMapsHeadRows) {
    GroupFixture f;
    f.Statements(" y=1; x=2;");  // rows: head y, close, head x, close
    RankStatements(f.state, 2);
    EXPECT_EQ(FirstOf(f.state.SourceOrderRows, 3), (std::vector<int32_t>{1, 3, 0}));
    EXPECT_EQ(FirstOf(f.state.SortedRows, 3), (std::vector<int32_t>{3, 1, 0}));
    EXPECT_EQ(FirstOf(f.state.PermCode, 3), (std::vector<int32_t>{2, 1, 0}));
}

// With 2 accepted, only c and b are sorted. The head a at row 7 would come first by name but stays
// out.
TEST(CanonicalOrder, SortStatementsTakesOnlyTheAcceptedHeads) {
    GroupFixture f;
    f.Statements(" c=k; b=k; a=k;");  // heads at rows 1, 4, 7
    SortStatements(f.state, 2);
    EXPECT_EQ(FirstOf(f.state.SortedRows, 3), (std::vector<int32_t>{4, 1, 0}));
}

// Each array is dirtied at a different index, some far from the start, so clearing only a short
// used prefix would fail.
TEST(ResetPermutationState, ClearsTheFourArrays) {
    GroupFixture f;
    f.state.TakenFlags[99] = 1;
    f.state.PermCode[0] = 3;
    f.state.SourceOrderRows[50] = 4;
    f.state.SortedRows[7] = 5;
    ResetPermutationState(f.state);
    for (size_t i = 0; i < kPermutationSize; ++i) {
        EXPECT_EQ(f.state.TakenFlags[i], 0);
        EXPECT_EQ(f.state.PermCode[i], 0);
        EXPECT_EQ(f.state.SourceOrderRows[i], 0);
        EXPECT_EQ(f.state.SortedRows[i], 0);
    }
}

}  // namespace
}  // namespace tessel
