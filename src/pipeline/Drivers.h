#pragma once
// The three operations over the file list.
#include <string>

#include "state/ProcessingState.h"

namespace tessel {

void DetermineCapacity(ProcessingState& state, ProgressBar& progress);
void ReadStegoMessage(ProcessingState& state, ProgressBar& progress, ResultField& resultField);
void WriteStegoMessage(ProcessingState& state, ProgressBar& progress, const std::string& message);

// folder / pass in at least four upper-case hex digits, "_", the file name.
std::string RewrittenFileName(const std::string& folder, int pass, const std::string& sourcePath);

}  // namespace tessel
