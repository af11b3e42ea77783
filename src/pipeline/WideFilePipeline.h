#pragma once
// One file with the wide carrier: the described groups are coded on the
// canonical text, then the wide choices; their bits follow the groups' bits.
#include "pipeline/FilePipeline.h"
#include "state/FileState.h"

namespace tessel {

// ProcessFile's part once SourceBytes hold the file.
FileOutcome ProcessWideFile(FileState& state);

}  // namespace tessel
