#pragma once
// The arguments of `tessel` and their checks before an operation starts.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessel::cli {

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitIncomplete = 3;
constexpr int kExitNoMessage = 4;

// Input found wrong once its sources are known; exit 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    std::string command;  // "capacity", "read" or "write"
    std::string path;
    std::optional<std::string> message;  // write -m BITS; "-": from standard input
    std::optional<std::string> text;     // write --text TEXT
    std::optional<std::string> hidden;   // write --file PATH: the file to hide
    std::optional<std::string> output;   // read --file OUT: where the hidden bytes go
    bool asText = false;                 // read and capacity --text
    bool password = false;
    std::optional<std::string> passwordFile;
    std::string destination;
    std::vector<std::string> nextPaths;
    bool tree = false;   // PATH is a project tree (a write mirrors it to DEST)
    std::string layout;  // a write's "classic" or "natural"; empty: natural for a tree
    bool trace = false;
    bool noProgress = false;
    int jobs = 0;  // 0: one per hardware thread
    std::string carrier;  // "basic" or "wide"; empty: wide for a tree, else basic

    // A message of bytes in a frame, rather than bare bits.
    bool Framed() const { return text || hidden || output || asText; }
    bool WantsPassword() const { return password || passwordFile; }
    // A tree is whole projects, which carry far more with the wide carrier.
    bool WideCarrier() const { return carrier.empty() ? tree : carrier == "wide"; }
};

// Fills commandLine, or gives the exit status when the program should stop
// here (--help and --version: 0; bad usage: 2, with the reason on stderr).
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& commandLine);

// The text that refuses the input, empty when it may run: the write dialog's
// message checks in their order, then paths that do not exist.
std::string CheckInput(const CommandLine& commandLine);

}  // namespace tessel::cli
