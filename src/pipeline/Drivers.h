#pragma once
// The three operations over the file list.
#include <functional>
#include <string>

#include "state/ProcessingState.h"

namespace tessel {

void DetermineCapacity(ProcessingState& state, ProgressBar& progress);
void ReadStegoMessage(ProcessingState& state, ProgressBar& progress, ResultField& resultField);
void WriteStegoMessage(ProcessingState& state, ProgressBar& progress, const std::string& message);

// Where a tree's write puts the copy of a source.
using CopyTarget = std::function<std::string(const std::string& source)>;

// The write of a tree, in one pass over the file list: refused before
// anything is written ("The message needs N bits; the tree holds M.", false)
// when the sources cannot hold the whole message. Otherwise prepare() runs,
// and every source is copied to target(source): rewritten when it carries
// part of the message, byte for byte otherwise.
bool WriteStegoTreeSources(ProcessingState& state, ProgressBar& progress, const std::string& message,
                           const CopyTarget& target, const std::function<void()>& prepare);

// folder / pass in at least four upper-case hex digits, "_", the file name.
std::string RewrittenFileName(const std::string& folder, int pass, const std::string& sourcePath);

}  // namespace tessel
