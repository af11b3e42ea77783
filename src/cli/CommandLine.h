#pragma once
// The arguments of `tessel` and their checks before an operation starts.
#include <optional>
#include <string>
#include <vector>

namespace tessel::cli {

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitIncomplete = 3;

struct CommandLine {
    std::string command;  // "capacity", "read" or "write"
    std::string path;
    std::string message;
    std::string destination;
    std::vector<std::string> nextPaths;
    bool trace = false;
    bool noProgress = false;
    int jobs = 0;  // 0: one per hardware thread
    std::string carrier = "basic";  // "basic" or "wide"
};

// Fills commandLine, or gives the exit status when the program should stop
// here (--help and --version: 0; bad usage: 2, with the reason on stderr).
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& commandLine);

// The text that refuses the input, empty when it may run: the write dialog's
// message checks in their order, then paths that do not exist.
std::string CheckInput(const CommandLine& commandLine);

}  // namespace tessel::cli
