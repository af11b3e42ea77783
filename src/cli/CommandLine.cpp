/*
 * Turns the program's arguments into a CommandLine and checks that they make sense together.
 * ParseCommandLine declares the options, each bound to a field that CLI11 fills, and returns an
 * exit status when the run ends there, or nothing when a command was read. CheckInput then tests
 * what the parser does not, such as paths on disk and options that need each other, and returns
 * the first error as text, empty when there is none. It depends on the command name that a
 * successful parse stores last, so it has to run second.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <system_error>

#include "pipeline/TreeMirror.h"

namespace tessel::cli {

namespace fs = std::filesystem;

namespace {

// CLI11 keeps references to the fields and fills them during the parse, so commandLine must live
// at least as long as app is in use.
void AddCommonOptions(CLI::App& app, CommandLine& commandLine) {
    app.add_flag("--trace", commandLine.trace, "print every trace line to stderr as it is added");
    app.add_flag("--no-progress", commandLine.noProgress,
                 "no progress line (it is shown only when stderr is a terminal)");
    // Both ends of the range are allowed: 1 and 1024 pass, while the parser refuses 0 and 1025.
    app.add_option("-j,--jobs", commandLine.jobs,
                   "files processed side by side (default: one per hardware thread)")
        ->option_text("N")
        ->check(CLI::Range(1, 1024));
    app.add_option("--carrier", commandLine.carrier,
                   "basic: declarations and assignments (the default without --tree); wide: more "
                   "kinds of choices (the default with --tree). A read of --text or --file finds "
                   "either")
        ->option_text("basic|wide")
        ->check(CLI::IsMember({"basic", "wide"}));
}

// The name has no leading dash, which makes PATH a positional argument. Whether it exists is
// tested later, in SourcePathError.
void AddPath(CLI::App& command, CommandLine& commandLine) {
    command.add_option("PATH", commandLine.path, "a source file or a folder of .c and .cpp files")
        ->required();
    command.add_flag("--tree", commandLine.tree,
                     "PATH is a project tree: the sources of every subfolder");
}

// The help texts are parameters because capacity takes the same two options but only tolerates
// them.
void AddPasswordOptions(CLI::App& command, CommandLine& commandLine, const std::string& passwordHelp,
                        const std::string& fileHelp) {
    command.add_flag("--password", commandLine.password, passwordHelp);
    command.add_option("--password-file", commandLine.passwordFile, fileHelp)->option_text("PATH");
}

void AddMessagePasswordOptions(CLI::App& command, CommandLine& commandLine) {
    AddPasswordOptions(command, commandLine,
                       "with --text or --file: under a password (TESSEL_PASSWORD, else asked on the terminal)",
                       "with --text or --file: under the password on the first line of PATH");
}

void AddWrite(CLI::App& app, CommandLine& commandLine) {
    CLI::App* write = app.add_subcommand("write", "write rewritten copies that carry a message");
    CLI::Option* bits = write->add_option("-m,--message", commandLine.message,
                                          "the bits to hide, \"0\" and \"1\" (-: from standard input)")
                            ->option_text("BITS");
    CLI::Option* text = write->add_option("--text", commandLine.text, "hide the UTF-8 bytes of TEXT")
                            ->option_text("TEXT")
                            ->excludes(bits);
    // An exclusion in CLI11 works in both directions, so these calls and the one on --text rule
    // out each pair of -m, --text and --file. That one of the three is given at all is left to
    // WriteMessageError.
    write->add_option("--file", commandLine.hidden, "hide the bytes of the file PATH")
        ->option_text("PATH")
        ->excludes(bits)
        ->excludes(text);
    AddMessagePasswordOptions(*write, commandLine);
    write->add_option("-o,--output", commandLine.destination, "folder of the rewritten copies")
        ->option_text("DEST")
        ->required();
    AddPath(*write, commandLine);
    write->add_option("--layout", commandLine.layout,
                      "natural: moved lines keep the file's layout (the default with --tree)")
        ->check(CLI::IsMember({"classic", "natural"}));
    // Each --next takes a single value, so a PATH after it is not swallowed: in "--next b.c a.c",
    // b.c is the next source and a.c the PATH. The option may be repeated, and take_all keeps each
    // value.
    write->add_option("--next", commandLine.nextPaths,
                      "sources of the next pass while the message is not complete")
        ->option_text("PATH")
        ->allow_extra_args(false)
        ->take_all();
}

// The option names are those of write with other meanings: --text is a flag without a value here,
// and --file names the file to be written, not the one to hide.
void AddRead(CLI::App& app, CommandLine& commandLine) {
    CLI::App* read = app.add_subcommand("read", "read back the bits, or the message, that the sources carry");
    CLI::Option* text = read->add_flag("--text", commandLine.asText, "print the hidden text");
    read->add_option("--file", commandLine.output, "write the hidden bytes to OUT")
        ->option_text("OUT")
        ->excludes(text);
    AddMessagePasswordOptions(*read, commandLine);
    AddPath(*read, commandLine);
}

// Expects the bits themselves: "0110" passes and "0120" fails at the 2. A "-" for standard input
// would fail as well, so it must be replaced by the bits read before this check.
std::string MessageError(const std::string& message) {
    if (message.empty()) return "Type Message for hidding";
    if (message.find_first_not_of("01") != std::string::npos)
        return "Message should consists only \"1\" or \"0\" symbols";
    return "";
}

// The error_code overload does not throw on a file system error; a path that cannot be examined
// counts as missing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Follows links, so a link to a folder is a folder.
bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Sources are files or folders; a FIFO or a device would carry nothing.
std::string SourcePathError(const std::string& path) {
    // Asked first, because the tests below are also false for a missing path and would report the
    // wrong reason.
    if (!Exists(path)) return "No such file or folder: " + path;
    std::error_code ec;
    if (!IsFolder(path) && !fs::is_regular_file(path, ec)) return "Not a file or folder: " + path;
    return "";
}

// A destination that does not exist yet is accepted; only an existing path of another kind is an
// error.
std::string DestinationError(const std::string& destination) {
    if (Exists(destination) && !IsFolder(destination)) return "Destination is not a folder: " + destination;
    return "";
}

// An option that was not given differs from an empty one: without -m the first message appears,
// while -m "" goes on to MessageError.
std::string WriteMessageError(const CommandLine& commandLine) {
    if (!commandLine.message && !commandLine.Framed())
        return "Give the message to hide: -m BITS, --text TEXT or --file PATH";
    return commandLine.message ? MessageError(*commandLine.message) : "";
}

// The wording depends on the command because capacity has no --file option.
std::string PasswordError(const CommandLine& commandLine) {
    if (!commandLine.WantsPassword() || commandLine.Framed()) return "";
    return commandLine.command == "capacity" ? "A password goes with --text" : "A password goes with --text or --file";
}

// The hidden bytes replace OUT, so it must be a file in a folder that exists.
std::string OutputError(const std::optional<std::string>& output) {
    if (!output) return "";
    // A bare name such as out.bin has no parent path of its own; made absolute, its parent is the
    // current folder.
    const fs::path parent = fs::absolute(*output).parent_path();
    if (IsFolder(*output) || !IsFolder(parent.string())) return "Cannot write the message to " + *output;
    return "";
}

// A tree is one pass, into a mirror of its own.
std::string TreeError(const CommandLine& commandLine) {
    if (!commandLine.nextPaths.empty()) return "--next does not go with --tree: a tree is one pass";
    if (!IsFolder(commandLine.path)) return "Not a folder: " + commandLine.path;
    // Only write has a destination; for read and capacity the checks end here.
    if (commandLine.command != "write") return "";
    return MirrorDestinationError(commandLine.path, commandLine.destination);
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& commandLine) {
    CLI::App app{"Hides a bit string in C and C++ sources by the order of their local "
                 "declarations and independent assignments, and reads it back."};
    app.set_version_flag("--version", TESSEL_VERSION);
    // Exactly one command has to be given, which is what lets the code after the parse take the
    // front of the list.
    app.require_subcommand(1);
    // Lets the common options follow the command name, as in "read src -j 4". Subcommands inherit
    // this setting when they are created, so it must come before they are added.
    app.fallthrough();
    AddCommonOptions(app, commandLine);

    CLI::App* capacity = app.add_subcommand("capacity", "how many bits the sources can carry");
    capacity->add_flag("--text", commandLine.asText, "also the longest text or file that fits");
    // Accepted so that a write's options can be reused as they are: a password
    // costs no bits, so it is neither asked for nor read.
    AddPasswordOptions(*capacity, commandLine, "with --text: the same figure (nothing is asked)",
                       "with --text: the same figure (the file is not read)");
    AddPath(*capacity, commandLine);
    AddRead(app, commandLine);
    AddWrite(app, commandLine);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help and --version by throwing, with status 0. exit prints the text
        // that belongs to the exception, and any other status is folded into kExitBadInput.
        const int status = app.exit(e);
        return status == 0 ? kExitDone : kExitBadInput;
    }
    commandLine.command = app.get_subcommands().front()->get_name();
    return std::nullopt;
}

// The order decides which error is shown when several apply: the message and password options come
// before the paths, and the destination comes last.
std::string CheckInput(const CommandLine& commandLine) {
    if (commandLine.command == "write") {
        if (std::string error = WriteMessageError(commandLine); !error.empty()) return error;
    }
    if (std::string error = PasswordError(commandLine); !error.empty()) return error;
    if (std::string error = SourcePathError(commandLine.path); !error.empty()) return error;
    for (const std::string& next : commandLine.nextPaths) {
        if (std::string error = SourcePathError(next); !error.empty()) return error;
    }
    // Only read binds this field, so for the other commands the check passes at once.
    if (std::string error = OutputError(commandLine.output); !error.empty()) return error;
    // A tree has its own destination rule inside TreeError, so the plain folder check below serves
    // writes without --tree.
    if (commandLine.tree) return TreeError(commandLine);
    if (commandLine.command == "write") return DestinationError(commandLine.destination);
    return "";
}

}  // namespace tessel::cli
