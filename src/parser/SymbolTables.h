#pragma once
// The symbol tables: the current group (GroupTable) and the names known in
// the current function (ScopeTable).
#include <cstdint>
#include <string>
#include <string_view>

#include "safety/TypeKnowledge.h"
#include "state/FileState.h"

namespace tessel {

// Appends stop at 21 entries; clear empties the whole table.
constexpr int32_t kMaxAppendedEntries = 21;
void AddGroupEntry(FileState& state, std::string_view info, std::string_view name,
                   bool clear);
void AddScopeEntry(FileState& state, std::string_view info, std::string_view name,
                   bool clear);
int32_t FindScopeName(const FileState& state, std::string_view name);
void MergeGroupIntoScope(FileState& state);

// The types of the file, once its parse has learnt them; a body parsed on
// its own knows the built-in and standard ones.
const safety::TypeKnowledge& KnownTypes(const FileState& state);
// A name that an assignment of a statement group may hold: a known local or
// parameter whose operators are the language's own, so that no statement
// runs code of the program's (a class's "operator=" may print).
bool HasBuiltInOperators(const FileState& state, std::string_view name);

}  // namespace tessel
