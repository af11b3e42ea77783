/*
 * Turns the parsed command line into the objects an operation runs on, and starts its writes. The
 * constructor builds the progress line, the platform and the state in that order, as each is
 * handed to the next, then applies the options and selects PATH's sources. WriteBits works on that
 * ready state and either mirrors a tree or fills a destination folder.
 */
#include "cli/Session.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "cli/StopSignals.h"
#include "pipeline/Drivers.h"
#include "pipeline/SourceSelection.h"
#include "pipeline/SourceTree.h"
#include "pipeline/TreeMirror.h"
#include "platform/Errors.h"

namespace tessel::cli {

namespace {

TerminalOptions OptionsFor(const CommandLine& commandLine, std::deque<std::string> nextPaths) {
    TerminalOptions options;
    options.destination = commandLine.destination;
    options.nextPaths = std::move(nextPaths);
    options.trace = commandLine.trace;
    options.interactive = Interactive();
    return options;
}

// The natural layout is the default of a tree: a mirror is to look hand-made.
Layout LayoutOf(const CommandLine& commandLine) {
    const bool natural = commandLine.layout.empty() ? commandLine.tree : commandLine.layout == "natural";
    return natural ? Layout::Natural : Layout::Classic;
}

// The folder of a write's copies, made when it is missing.
void CreateDestination(const std::string& destination) {
    // A folder that exists already is no error; any other failure is thrown before the first copy
    // is made.
    std::error_code ec;
    std::filesystem::create_directories(destination, ec);
    if (ec) throw IoError(destination, ec.message());
}

}  // namespace

// Works from the current directory and on the text alone: the path need not exist, and "a/../b"
// keeps its "..".
std::string FullPath(const std::string& path) { return std::filesystem::absolute(path).string(); }

// The question goes out on stderr and the answer comes from stdin, so both are needed; stdout may
// be redirected.
bool Interactive() { return isatty(STDIN_FILENO) && isatty(STDERR_FILENO); }

Session::Session(const CommandLine& commandLine, std::deque<std::string> nextPaths)
    : progress(!commandLine.noProgress && isatty(STDERR_FILENO)),
      platform(OptionsFor(commandLine, std::move(nextPaths)), progress),
      state(platform) {
    state.Jobs = commandLine.jobs;
    // The state holds a pointer to the flag that the signal handler sets, which lives as long as
    // the process.
    state.StopRequested = &StopRequested();
    state.OutputLayout = LayoutOf(commandLine);
    // WideCarrier() settles the empty option, so a tree gets the wide carrier here unless told
    // otherwise.
    state.Carrier = commandLine.WideCarrier() ? CarrierKind::Wide : CarrierKind::Basic;
    SelectSources(state, commandLine, FullPath(commandLine.path));
}

void SelectSources(ProcessingState& state, const CommandLine& commandLine, const std::string& path) {
    if (commandLine.tree) SelectSourceTree(state, path);
    else SelectSourcePath(state, path);
}

void WriteBits(Session& session, const CommandLine& commandLine, const std::string& bits) {
    // A tree returns before CreateDestination; WriteStegoTree is given both roots as full paths.
    if (commandLine.tree) {
        WriteStegoTree(session.state, session.progress, bits, FullPath(commandLine.path),
                       FullPath(commandLine.destination));
        return;
    }
    CreateDestination(commandLine.destination);
    WriteStegoMessage(session.state, session.progress, bits);
}

}  // namespace tessel::cli
