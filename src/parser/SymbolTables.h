#pragma once
// The symbol tables: the current group (GroupTable) and the names known in
// the current function (ScopeTable).
#include <cstdint>
#include <string>

#include "state/FileState.h"

namespace tessel {

// Appends stop at 21 entries; clear empties the whole table.
constexpr int32_t kMaxAppendedEntries = 21;
void AddGroupEntry(FileState& state, const std::string& info, const std::string& name,
                   bool clear);
void AddScopeEntry(FileState& state, const std::string& info, const std::string& name,
                   bool clear);
int32_t FindScopeName(const FileState& state, const std::string& name);
void MergeGroupIntoScope(FileState& state);

}  // namespace tessel
