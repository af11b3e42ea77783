/*
 * Checks the two name tables of a FileState: the group table, which collects the entries of one
 * group, and the scope table, in which names are looked up. Entries are added one at a time, and
 * MergeGroupIntoScope copies the group behind the scope. The last argument of both add functions,
 * when true, empties that table instead of adding. The tests pin down where each table stops
 * growing and that emptying or merging leaves the other data alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "parser/SymbolTables.h"
#include "support/FakePlatform.h"

namespace tessel {
namespace {

// prefix followed by number, built by appending.
std::string Numbered(std::string prefix, int number) {
    prefix += std::to_string(number);
    return prefix;
}

using testing::FakePlatform;

struct SymbolTablesTest : ::testing::Test {
    FileState state;
};

TEST_F(SymbolTablesTest, AppendsStopAtTwentyOneEntries) {
    for (int i = 1; i <= 22; ++i) AddGroupEntry(state, "int", Numbered("n", i), false);
    EXPECT_EQ(state.GroupCount, 21);
    EXPECT_EQ(state.GroupTable[20].Name, "n21");
    EXPECT_EQ(state.GroupTable[20].Info, "int");
    // Slot 21 exists but stays empty: the limit of 21 entries lies below the size of the table.
    EXPECT_EQ(state.GroupTable[21].Name, "");
    for (int i = 1; i <= 22; ++i) AddScopeEntry(state, "", Numbered("p", i), false);
    EXPECT_EQ(state.ScopeCount, 21);
    EXPECT_EQ(FindScopeName(state, "p22"), 0);
}

TEST_F(SymbolTablesTest, FindScopeNameIsExactCaseSensitiveAndTakesTheFirstMatch) {
    AddScopeEntry(state, "", "count", false);
    AddScopeEntry(state, "", "x", false);
    AddGroupEntry(state, "int", "count", false);
    MergeGroupIntoScope(state);
    // Positions count from 1, since 0 means not found. The merged count stands at 3, but the first
    // match, 1, is returned.
    EXPECT_EQ(FindScopeName(state, "count"), 1);
    EXPECT_EQ(FindScopeName(state, "x"), 2);
    EXPECT_EQ(FindScopeName(state, "Count"), 0);
    EXPECT_EQ(FindScopeName(state, "coun"), 0);
    EXPECT_EQ(FindScopeName(state, "count "), 0);
    AddScopeEntry(state, "", "", true);
    EXPECT_EQ(FindScopeName(state, "count"), 0);
    // Emptied slots hold empty names, yet looking up an empty name finds none of them.
    EXPECT_EQ(FindScopeName(state, ""), 0);
}

TEST_F(SymbolTablesTest, ClearingTheScopeLeavesTheGroupAlone) {
    AddGroupEntry(state, "int", "a", false);
    AddScopeEntry(state, "", "p", false);
    AddScopeEntry(state, "", "", true);
    EXPECT_EQ(state.ScopeCount, 0);
    EXPECT_EQ(state.ScopeTable[0].Name, "");
    EXPECT_EQ(state.GroupCount, 1);
    EXPECT_EQ(state.GroupTable[0].Name, "a");
}

TEST_F(SymbolTablesTest, MergeCopiesTheGroupBehindTheScope) {
    AddScopeEntry(state, "", "p", false);
    // Merging an empty group adds nothing.
    MergeGroupIntoScope(state);
    EXPECT_EQ(state.ScopeCount, 1);
    for (const char* name : {"a", "b", "c"}) AddGroupEntry(state, "long", name, false);
    MergeGroupIntoScope(state);
    EXPECT_EQ(state.ScopeCount, 4);
    EXPECT_EQ(state.ScopeTable[3].Name, "c");
    EXPECT_EQ(state.ScopeTable[3].Info, "long");
    EXPECT_EQ(FindScopeName(state, "b"), 3);
    EXPECT_EQ(state.GroupCount, 3);
    EXPECT_EQ(state.GroupTable[0].Name, "a");
}

// Thirteen full groups are 273 names; the table keeps the first 256 and the
// state around it stays untouched.
TEST_F(SymbolTablesTest, MergeNeverGoesPastTheScopeTable) {
    for (int group = 0; group < 13; ++group) {
        // Without this the group table would stay full with the names of group 0, and later
        // appends would be dropped.
        AddGroupEntry(state, "", "", true);
        for (int i = 0; i < 21; ++i)
            AddGroupEntry(state, "int", Numbered(Numbered("g", group) + "_", i), false);
        MergeGroupIntoScope(state);
    }
    EXPECT_EQ(state.ScopeCount, kTableSize);
    EXPECT_EQ(FindScopeName(state, "g12_3"), 256);   // 12 * 21 + 4
    EXPECT_EQ(FindScopeName(state, "g12_4"), 0);     // dropped
    for (const Ttable& entry : state.SortTable) EXPECT_TRUE(entry.Name.empty() && entry.Info.empty());
    // Single appends stop at 21 entries, so a table filled by merging to 256 refuses this one too.
    AddScopeEntry(state, "", "late", false);
    EXPECT_EQ(state.ScopeCount, kTableSize);
    EXPECT_EQ(FindScopeName(state, "late"), 0);
}

}  // namespace
}  // namespace tessel
