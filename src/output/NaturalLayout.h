#pragma once
// The natural layout of a rewritten group: the items are written back where
// the group stood, so that every line of the source is the same line of the
// copy. A declaration keeps its place and its spelling, and takes a whole
// declaration or as many declarators as it had; a statement takes another's
// place among the bytes around it. Only the items' order changes, so a read
// finds the same groups.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "state/FileState.h"

namespace tessel {

// Notes the declaration start..end (just past its ";") as the group takes
// its declarator first (0, or where a full group cut the declaration); the
// copy ends where the declaration begins. Nothing in the classic layout.
void NoteDeclarationLine(FileState& state, int32_t start, int32_t end, const std::string& type,
                         const std::vector<std::string>& declarators, size_t first);

// Writes the declaration group in the order of PermCode over the noted
// declarations. False when the notes do not stand for the group, which is
// then written in the classic layout (nothing written here).
bool WriteNaturalDeclarations(FileState& state, int32_t count);

// Copies the statement group in the order of PermCode: each statement takes
// the place of another, made to span as many lines as the place (its line
// breaks made blanks, or lines added after it), and the bytes between them
// stay where they are.
void CopyNaturalStatements(FileState& state, int32_t count);

}  // namespace tessel
