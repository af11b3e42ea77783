#pragma once
// Pieces of declarators and statements that the parsers read alike.
#include <string>

#include "state/FileState.h"

namespace tessel {

// At a "*" or "&": name becomes the marks and the name after them, as in
// "*p", "**pp", "&r". False when the text ends inside the marks.
bool ReadPointerPrefix(FileState& state, const std::string& sign, std::string& name);

// After "::" or "operator": appends sign and the lexemes up to (not
// including) the first that is empty or begins with "(" or ";"; sign becomes
// that lexeme.
void GatherQualifiedName(FileState& state, std::string& name, std::string& sign);

// Skips the bracketed groups and literals that follow one another at the
// cursor, as in "f(a, b)" or "{1, 2}"; CurLex is left on the lexeme after them.
void SkipGroups(FileState& state);

// After "=": appends "=" and every initializer lexeme that opens no group or
// literal (those are skipped whole), up to a lexeme that is empty or begins
// with "," or ";". CurLex is left on that lexeme.
void ReadInitializer(FileState& state, std::string& name);

}  // namespace tessel
