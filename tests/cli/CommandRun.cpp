/*
 * Starts the program under test in two ways and gathers its exit status and output in a RunResult.
 * Tessel builds one shell command with redirections and lets the shell run it; OnTerminal forks,
 * and the child attaches itself to a pseudo-terminal while the parent holds the conversation. Both
 * read their results before returning, since the next run reuses the same output file in the work
 * folder, and both end by checking that the temporary folder is empty.
 */
#include "cli/CommandRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tessel::testing {

namespace fs = std::filesystem;

namespace {

// An exit code of 3 comes back as 3; a process ended by a signal gives -1, which no exit code can
// equal.
int ExitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

// The child's side of OnTerminal: a session of its own whose controlling
// terminal is the pseudo-terminal.
[[noreturn]] void ExecOnTerminal(const std::vector<std::string>& args, const std::string& device,
                                 const std::string& out, const std::string& tmpdir, bool stdoutOnTerminal) {
    // Must precede the open: on Linux a session leader without a controlling terminal gets the
    // first terminal it opens as one.
    setsid();
    const int terminal = open(device.c_str(), O_RDWR);
    const int output = stdoutOnTerminal ? terminal : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(terminal, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(terminal, STDERR_FILENO);
    setenv("TMPDIR", tmpdir.c_str(), 1);
    unsetenv("TESSEL_PASSWORD");
    std::vector<char*> argv = {const_cast<char*>(TESSEL_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(TESSEL_BINARY, argv.data());
    // Reached only when execv fails. _exit keeps the forked child from running the test program's
    // exit handlers and flushing its copied buffers.
    _exit(127);
}

}  // namespace

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    // A single quote closes the word, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A file that cannot be opened yields an empty string, not an error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path CommandTest::Tmpdir() const {
    const fs::path tmpdir = work.path() / "tmp";
    fs::create_directories(tmpdir);
    return tmpdir;
}

void CommandTest::ExpectTmpdirEmpty() const {
    EXPECT_EQ(ListFiles(Tmpdir()), std::vector<std::string>{}) << "left behind by tessel";
}

RunResult CommandTest::Tessel(const std::vector<std::string>& args, const RunInput& input,
                              const std::string& wrapper) {
    const std::string in = input.stdinText.empty() ? "/dev/null" : work.Write("stdin", input.stdinText);
    // Appended piece by piece: GCC 12 sees a false overlap in `" " + text`.
    std::string command = wrapper;
    // The variable is removed before the assignments that follow, so a test's environment can
    // still set it.
    command += " env -u TESSEL_PASSWORD TMPDIR=";
    command += Quoted(Tmpdir().string());
    for (const auto& [name, value] : input.environment) {
        command += " ";
        command += name;
        command += "=";
        command += Quoted(value);
    }
    const auto append = [&command](const char* separator, const std::string& word) {
        command += separator;
        command += Quoted(word);
    };
    append(" ", program_);
    for (const std::string& arg : args) append(" ", arg);
    append(" <", in);
    append(" >", At("stdout"));
    append(" 2>", At("stderr"));
    RunResult run;
    run.status = ExitStatus(std::system(command.c_str()));
    run.out = Slurp(At("stdout"));
    run.err = Slurp(At("stderr"));
    ExpectTmpdirEmpty();
    return run;
}

RunResult CommandTest::OnTerminal(const std::vector<std::string>& args, const PseudoTerminal& terminal,
                                  const std::function<void()>& converse, bool stdoutOnTerminal) {
    const std::string out = At("stdout");
    const std::string tmpdir = Tmpdir().string();
    const pid_t child = fork();
    if (child == 0) ExecOnTerminal(args, terminal.device(), out, tmpdir, stdoutOnTerminal);
    // Runs while the child is alive; waiting first would block on a program that waits for typing.
    converse();
    int raw = 0;
    waitpid(child, &raw, 0);
    RunResult run;
    run.status = ExitStatus(raw);
    // With stdout on the terminal the file may still hold an earlier run's output, so it is not
    // read.
    run.out = stdoutOnTerminal ? "" : Slurp(out);
    run.err = terminal.Screen();
    ExpectTmpdirEmpty();
    return run;
}

std::string CommandTest::UseSharedCopyOfTessel() {
    const fs::path folder = work.path() / "bin";
    fs::create_directories(folder);
    const fs::path copy = folder / "tessel";
    fs::copy_file(TESSEL_BINARY, copy, fs::copy_options::overwrite_existing);
    constexpr fs::perms everyoneRuns = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec;
    for (const fs::path& path : {work.path(), folder, copy}) fs::permissions(path, everyoneRuns);
    // Only Tessel uses this path; OnTerminal keeps running the program in the build folder.
    program_ = copy.string();
    return program_;
}

std::string CommandTest::Folder(const std::string& name,
                                const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [file, text] : files) work.Write(name + "/" + file, text);
    return (work.path() / name).string();
}

}  // namespace tessel::testing
