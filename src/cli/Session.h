#pragma once
// What an operation of the command line runs on: the progress line, the
// terminal platform and the state over PATH's sources.
#include <deque>
#include <string>

#include "cli/CommandLine.h"
#include "cli/TerminalPlatform.h"
#include "cli/TerminalProgressBar.h"
#include "state/ProcessingState.h"

namespace tessel::cli {

std::string FullPath(const std::string& path);

// stdin and stderr are terminals: a person can answer.
bool Interactive();

struct Session {
    // nextPaths: the sources of the passes after the first, in full.
    Session(const CommandLine& commandLine, std::deque<std::string> nextPaths);

    TerminalProgressBar progress;
    TerminalPlatform platform;
    ProcessingState state;
};

// The folder of a write's copies, made when it is missing; IoError when it
// cannot be.
void CreateDestination(const std::string& destination);

}  // namespace tessel::cli
