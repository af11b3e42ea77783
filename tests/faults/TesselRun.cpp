/*
 * Runs the program under test as a child process and gathers what it did. Start builds the
 * arguments and environment and hands them to a Child, which spawns the program with its output
 * going to files; Wait then collects status, peak memory and both outputs into an Outcome. Each
 * run gets a TMPDIR inside the test's work folder, which must be empty again at the end. The other
 * functions make sources and compare folders of copies.
 */
#include "faults/TesselRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tessel::testing {

namespace fs = std::filesystem;

namespace {

// Makes the array that posix_spawn expects, with a null pointer at its end. The pointers lead into
// strings, which must stay alive and unchanged while they are in use.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string NameOf(const std::string& assignment) { return assignment.substr(0, assignment.find('=')); }

// A death by signal is reported as shells do it: SIGKILL, 9, gives 137. A program that itself
// exits with 128 + the signal looks the same.
int StatusOf(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const fs::path& outFile, const fs::path& errFile)
    : outFile_(outFile), errFile_(errFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environment;
    const int failed = posix_spawn(&pid_, args.front().c_str(), &actions, nullptr, Pointers(args).data(),
                                   Pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + args.front());
}

// pid_ stays above 0 until Wait has collected the child, so one that a test leaves behind, say
// after a failed ASSERT, is still waited for.
Child::~Child() {
    if (pid_ > 0) Wait();
}

// Call this before Wait, while pid_ still names the child.
void Child::Signal(int signal) const { ::kill(pid_, signal); }

Outcome Child::Wait() {
    Outcome outcome;
    int raw = 0;
    rusage usage{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    pid_t done = 0;
    // wait4 returns 0 while the child runs, so this polls every 2 ms. After two minutes the child
    // is killed and waited for once more, which leaves no zombie.
    while ((done = wait4(pid_, &raw, WNOHANG, &usage)) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            wait4(pid_, &raw, 0, &usage);
            pid_ = -1;
            return outcome;  // status -1: it hung
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pid_ = -1;
    outcome.status = StatusOf(raw);
    // Linux reports the peak in units of 1024 bytes.
    outcome.peakBytes = int64_t{usage.ru_maxrss} * 1024;
    if (fs::is_regular_file(outFile_)) outcome.out = Slurp(outFile_);  // not /dev/full
    outcome.err = Slurp(errFile_);
    return outcome;
}

// The map puts the names in order, which the listing of a folder does not promise.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = Slurp(entry.path());
    return files;
}

// A file that cannot be opened gives an empty string, so a log that was never written reads as "".
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteCarryingSources(const fs::path& folder, int count) {
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        char name[16];
        // Padding to four digits makes name order equal number order, up to f9999.c.
        std::snprintf(name, sizeof name, "f%04d.c", i);
        std::string text = "void f(void)\r\n{\r\n    int a;\r\n    long b;\r\n    char c;\r\n}\r\n";
        if (i % 4 == 0) text += "int g(int n)\n{\n    int w;\n    int x;\n    int y;\n    int z;\n    return n;\n}\n";
        std::ofstream(folder / name, std::ios::binary) << text;
    }
}

// Walks both maps in step. Of three copies, the first two alone pass, and so does an empty folder;
// the first and third fail, because the second name is expected after the first.
void ExpectCompleteCopiesInOrder(const fs::path& destination,
                                 const std::map<std::string, std::string>& reference,
                                 const std::string& shown) {
    auto expected = reference.begin();
    for (const auto& [name, bytes] : FilesIn(destination)) {
        ASSERT_NE(expected, reference.end()) << shown << ": " << name;
        EXPECT_EQ(name, expected->first) << shown;
        EXPECT_EQ(bytes, expected->second) << shown << ": " << name;
        ++expected;
    }
}

std::string ShimPreload() {
    // A sanitizer's runtime must come first among the preloaded libraries.
    const std::string first = TESSEL_PRELOAD_FIRST;
    return "LD_PRELOAD=" + (first.empty() ? std::string() : first + ":") + TESSEL_FAULT_SHIM;
}

void TesselRunTest::TearDown() { ExpectTmpdirEmpty(); }

void TesselRunTest::ExpectTmpdirEmpty() const {
    if (fs::exists(work.path() / "tmp")) {
        EXPECT_EQ(ListFiles(work.path() / "tmp"), std::vector<std::string>{});
    }
}

std::vector<std::string> TesselRunTest::Environment(const std::vector<std::string>& additions) const {
    std::vector<std::string> env;
    std::vector<std::string> overridden = {"TMPDIR"};
    for (const std::string& assignment : additions) overridden.push_back(NameOf(assignment));
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string assignment = *entry;
        // Inherited values of these names are left out, so that the program cannot find an old
        // value ahead of the new one.
        if (std::find(overridden.begin(), overridden.end(), NameOf(assignment)) == overridden.end())
            env.push_back(assignment);
    }
    env.push_back("TMPDIR=" + (work.path() / "tmp").string());
    env.insert(env.end(), additions.begin(), additions.end());
    return env;
}

std::unique_ptr<Child> TesselRunTest::Start(const std::vector<std::string>& args,
                                            const std::vector<std::string>& environment,
                                            const std::string& stdoutPath) {
    fs::create_directories(work.path() / "tmp");
    std::vector<std::string> argv = {TESSEL_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string run = std::to_string(++runs_);
    // The run number keeps the output files of several runs in one test apart. A given path, such
    // as /dev/full, takes the place of the output file.
    const fs::path out = stdoutPath.empty() ? work.path() / ("out-" + run) : fs::path(stdoutPath);
    return std::make_unique<Child>(argv, Environment(environment), out, work.path() / ("err-" + run));
}

Outcome TesselRunTest::Run(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                           const std::string& stdoutPath) {
    const Outcome outcome = Start(args, environment, stdoutPath)->Wait();
    ExpectTmpdirEmpty();
    return outcome;
}

}  // namespace tessel::testing
