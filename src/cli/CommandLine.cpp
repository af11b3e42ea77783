#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <system_error>

namespace tessel::cli {

namespace {

void AddCommonOptions(CLI::App& app, CommandLine& commandLine) {
    app.add_flag("--trace", commandLine.trace, "print every trace line to stderr as it is added");
    app.add_flag("--no-progress", commandLine.noProgress,
                 "no progress line (it is shown only when stderr is a terminal)");
    app.add_option("-j,--jobs", commandLine.jobs,
                   "files processed side by side (default: one per hardware thread)")
        ->option_text("N")
        ->check(CLI::PositiveNumber);
    app.add_option("--carrier", commandLine.carrier,
                   "basic: the described groups (default); wide: more kinds of choices")
        ->option_text("basic|wide")
        ->check(CLI::IsMember({"basic", "wide"}));
}

void AddPath(CLI::App& command, CommandLine& commandLine) {
    command.add_option("PATH", commandLine.path, "a source file or a folder of .c and .cpp files")
        ->required();
}

std::string MessageError(const std::string& message) {
    if (message.empty()) return "Type Message for hidding";
    if (message.find_first_not_of("01") != std::string::npos)
        return "Message should consists only \"1\" or \"0\" symbols";
    return "";
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string DestinationError(const std::string& destination) {
    std::error_code ec;
    if (Exists(destination) && !std::filesystem::is_directory(destination, ec))
        return "Destination is not a folder: " + destination;
    return "";
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& commandLine) {
    CLI::App app{"Hides a bit string in C and C++ sources by the order of their local "
                 "declarations and independent assignments, and reads it back."};
    app.set_version_flag("--version", TESSEL_VERSION);
    app.require_subcommand(1);
    app.fallthrough();
    AddCommonOptions(app, commandLine);

    CLI::App* capacity = app.add_subcommand("capacity", "how many bits the sources can carry");
    AddPath(*capacity, commandLine);
    CLI::App* read = app.add_subcommand("read", "read back the bits that the sources carry");
    AddPath(*read, commandLine);
    CLI::App* write = app.add_subcommand("write", "write rewritten copies that carry BITS");
    write->add_option("-m,--message", commandLine.message, "the bits to hide, \"0\" and \"1\"")
        ->option_text("BITS")
        ->required();
    write->add_option("-o,--output", commandLine.destination, "folder of the rewritten copies")
        ->option_text("DEST")
        ->required();
    AddPath(*write, commandLine);
    write->add_option("--next", commandLine.nextPaths,
                      "sources of the next pass while the message is not complete")
        ->option_text("PATH")
        ->allow_extra_args(false)
        ->take_all();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? kExitDone : kExitBadInput;
    }
    commandLine.command = app.get_subcommands().front()->get_name();
    return std::nullopt;
}

std::string CheckInput(const CommandLine& commandLine) {
    if (commandLine.command == "write") {
        if (std::string error = MessageError(commandLine.message); !error.empty()) return error;
    }
    if (!Exists(commandLine.path)) return "No such file or folder: " + commandLine.path;
    for (const std::string& next : commandLine.nextPaths) {
        if (!Exists(next)) return "No such file or folder: " + next;
    }
    if (commandLine.command == "write") return DestinationError(commandLine.destination);
    return "";
}

}  // namespace tessel::cli
