#pragma once
// The statement phase of a function body: runs of simple assignments whose
// names are all known carry bits by their order.
#include <cstdint>
#include <string>
#include <string_view>

#include "state/FileState.h"

namespace tessel {

// What the two phases of one body share.
struct BodyWalk {
    int depth = 1;        // brace depth, 1 for the body's own brace
    int mark = 0;         // set by the keyword constructs
    int32_t p = 0;        // first non-blank byte of the statement being read
};

// Walks the rest of the body from the statement at walk.p, whose first
// lexeme is in CurLex. False when a statement group filled the group table.
bool ParseStatementGroups(FileState& state, BodyWalk& walk);
bool IsPlainAssignment(std::string_view text);

}  // namespace tessel
