#pragma once
#include <string>

#include "state/FileState.h"

namespace tessel {

// Walks one function body from the byte after its "{": declaration groups at
// its head, statement groups after. False when a statement group filled the
// group table.
bool ParseFunctionBody(FileState& state);
bool IsPlainDeclarator(const std::string& text);

}  // namespace tessel
