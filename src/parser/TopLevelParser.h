#pragma once
#include "state/FileState.h"

namespace tessel {

// Walks the whole masked text: copies it to the output file, hands every
// function body to the body parser, and clears ParseUnfinished at the end.
void ParseTranslationUnit(FileState& state);

}  // namespace tessel
