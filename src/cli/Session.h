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

// The sources at path, a tree's or a file's or folder's as the command line asks.
void SelectSources(ProcessingState& state, const CommandLine& commandLine, const std::string& path);

// A write of bits: the copies into DEST (made when missing), or a tree's
// mirror.
void WriteBits(Session& session, const CommandLine& commandLine, const std::string& bits);

}  // namespace tessel::cli
