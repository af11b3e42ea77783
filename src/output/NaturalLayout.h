#pragma once
// The natural layout of a rewritten group: lines move whole, in the file's
// own indentation and line ends, so that only the order of lines changes.
// A declaration group whose lines cannot move whole keeps the classic
// layout. Only blanks and comments move, so a read finds the same groups.
#include <cstdint>
#include <string>
#include <vector>

#include "state/FileState.h"

namespace tessel {

// Notes the declaration start..end (just past its ";") as the group takes its
// first declarator; the copy ends at start. Nothing in the classic layout.
void NoteDeclarationLine(FileState& state, int32_t start, int32_t end, const std::string& type,
                         const std::vector<std::string>& declarators);

// Writes the declaration group in the order of PermCode where its lines
// stood: one declarator to a line, with the indentation and the line break
// of the group's first line. False when the group is to be written in the
// classic layout instead (nothing written then).
bool WriteNaturalDeclarations(FileState& state, int32_t count);

// Copies the statement group in the order of PermCode. When each statement
// begins a line, the line break and blanks in front of it travel with it;
// otherwise the bytes between the statements stay where they are.
void CopyNaturalStatements(FileState& state, int32_t count);

}  // namespace tessel
