#pragma once
// The symbol tables: the current group (GroupTable) and the names known in
// the current function (ScopeTable).
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace tessel
