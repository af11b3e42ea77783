// tessel: the three operations from a shell.
#include <unistd.h>

#include <deque>
#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/CommandLine.h"
#include "cli/TerminalPlatform.h"
#include "cli/TerminalProgressBar.h"
#include "pipeline/Drivers.h"
#include "state/ProcessingState.h"
#include "pipeline/SourceSelection.h"

namespace {

using namespace tessel;
using namespace tessel::cli;

// Resolves against the current directory and does not need the path to exist.
std::string FullPath(const std::string& path) { return std::filesystem::absolute(path).string(); }

TerminalOptions OptionsFor(const CommandLine& commandLine) {
    TerminalOptions options;
    options.destination = commandLine.destination;
    // Keeps the command line's order, since the platform takes the paths from the front, one for
    // each further pass.
    for (const std::string& next : commandLine.nextPaths) options.nextPaths.push_back(FullPath(next));
    options.trace = commandLine.trace;
    options.interactive = isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
    return options;
}

int RunWrite(ProcessingState& state, ProgressBar& progress, const CommandLine& commandLine) {
    std::error_code ec;
    // The error code form reports a failure here as exit 1, before any copy is made; an existing
    // folder is no failure.
    std::filesystem::create_directories(commandLine.destination, ec);
    if (ec) {
        std::cerr << commandLine.destination << ": " << ec.message() << '\n';
        return kExitFailed;
    }
    WriteStegoMessage(state, progress, commandLine.message);
    // A write can return normally with bits left over; the position tells this apart from a
    // complete one.
    return state.MessagePos < state.MessageLength ? kExitIncomplete : kExitDone;
}

int RunOperation(const CommandLine& commandLine) {
    // The three objects are declared in the order they depend on each other: the platform keeps a
    // reference to the progress line, and the state is built on the platform.
    TerminalProgressBar progress(!commandLine.noProgress && isatty(STDERR_FILENO));
    TerminalPlatform platform(OptionsFor(commandLine), progress);
    ProcessingState state(platform);
    state.Jobs = commandLine.jobs;
    state.Carrier = commandLine.carrier == "wide" ? CarrierKind::Wide : CarrierKind::Basic;
    SelectSourcePath(state, FullPath(commandLine.path));
    if (commandLine.command == "capacity") {
        DetermineCapacity(state, progress);
    } else if (commandLine.command == "read") {
        // The platform keeps only a pointer to this local field, so the closing message that
        // prints it must come before this branch ends.
        TerminalResultField result;
        platform.ShowResultBeforeNextMessage(result);
        ReadStegoMessage(state, progress, result);
    } else {
        // Whatever is neither "capacity" nor "read" is written, so the parser must let no other
        // command through.
        return RunWrite(state, progress, commandLine);
    }
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine commandLine;
    // A status here means there is nothing to run, for --help as for bad usage; commandLine is not
    // looked at then.
    if (const auto status = ParseCommandLine(argc, argv, commandLine)) return *status;
    // Refused input ends with exit 2 before a platform or state exists.
    if (const std::string refusal = CheckInput(commandLine); !refusal.empty()) {
        std::cerr << refusal << '\n';
        return kExitBadInput;
    }
    try {
        return RunOperation(commandLine);
    } catch (const std::exception& e) {
        // An exception that left main would end the program through std::terminate; its text goes
        // to stderr instead, with exit 1.
        std::cerr << e.what() << '\n';
        return kExitFailed;
    }
}
