#pragma once
// The declaration type scanner.
#include <string>

#include "state/FileState.h"

namespace tessel {

// typeText is empty when no declaration begins here.
void ReadDeclType(FileState& state, Tlexemma& lexeme, std::string& typeText);

}  // namespace tessel
