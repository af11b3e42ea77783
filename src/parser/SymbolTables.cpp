/*
 * Keeps the group and scope tables of FileState as arrays with a separate count, filled through
 * one shared append routine. Lookups cover only the scope, and MergeGroupIntoScope makes the names
 * of a group visible to them.
 */
#include "parser/SymbolTables.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tessel {

namespace {

void AppendOrClear(std::array<Ttable, kTableSize>& table, int32_t& count, std::string_view info,
                   std::string_view name, bool clear) {
    if (clear) {
        ClearTable(table, count);
        return;
    }
    // A full table drops the entry without telling the caller, who can only look at the count.
    if (count >= kMaxAppendedEntries) return;
    table[count] = Ttable{std::string(name), std::string(info)};
    ++count;
}

}  // namespace

void AddGroupEntry(FileState& state, std::string_view info, std::string_view name,
                   bool clear) {
    if (clear) state.GroupLines.clear();
    AppendOrClear(state.GroupTable, state.GroupCount, info, name, clear);
}

void AddScopeEntry(FileState& state, std::string_view info, std::string_view name,
                   bool clear) {
    AppendOrClear(state.ScopeTable, state.ScopeCount, info, name, clear);
}

// Returns the index plus one, so 0 can mean "not found"; with duplicate names the earliest entry
// wins.
int32_t FindScopeName(const FileState& state, std::string_view name) {
    for (int32_t i = 0; i < state.ScopeCount; ++i)
        if (state.ScopeTable[i].Name == name) return i + 1;
    return 0;
}

// Names beyond the table's room are dropped: statements that use them then
// simply do not join a group, which a read and a write see alike.
const safety::TypeKnowledge& KnownTypes(const FileState& state) {
    // Static, so the returned reference stays valid after the call.
    static const safety::TypeKnowledge kStandardOnly;
    return state.KnownTypes ? *state.KnownTypes : kStandardOnly;
}

bool HasBuiltInOperators(const FileState& state, std::string_view name) {
    const int32_t found = FindScopeName(state, name);
    return found != 0 && KnownTypes(state).OperatorsAreBuiltIn(state.ScopeTable[found - 1].Info);
}

void MergeGroupIntoScope(FileState& state) {
    // The bound here is the array size, not the append limit. With 3 scope and 2 group entries,
    // the copies land at indexes 3 and 4; the group itself stays unchanged.
    const int32_t room = kTableSize - state.ScopeCount;
    const int32_t taken = std::min(state.GroupCount, room);
    for (int32_t i = 0; i < taken; ++i) state.ScopeTable[state.ScopeCount + i] = state.GroupTable[i];
    state.ScopeCount += taken;
}

}  // namespace tessel
