#include "cli/Session.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "pipeline/SourceSelection.h"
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

}  // namespace

std::string FullPath(const std::string& path) { return std::filesystem::absolute(path).string(); }

bool Interactive() { return isatty(STDIN_FILENO) && isatty(STDERR_FILENO); }

Session::Session(const CommandLine& commandLine, std::deque<std::string> nextPaths)
    : progress(!commandLine.noProgress && isatty(STDERR_FILENO)),
      platform(OptionsFor(commandLine, std::move(nextPaths)), progress),
      state(platform) {
    state.Jobs = commandLine.jobs;
    SelectSourcePath(state, FullPath(commandLine.path));
}

void CreateDestination(const std::string& destination) {
    std::error_code ec;
    std::filesystem::create_directories(destination, ec);
    if (ec) throw IoError(destination, ec.message());
}

}  // namespace tessel::cli
