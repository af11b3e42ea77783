#pragma once
// Runs the built `tessel` command as a shell user would, in a private folder
// with a private TMPDIR that must be empty again after every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli/PseudoTerminal.h"
#include "support/TempDir.h"

namespace tessel::testing {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;  // on a terminal: all that the terminal showed
};

// What a run gets besides its arguments. TESSEL_PASSWORD is unset unless
// environment sets it.
struct RunInput {
    std::string stdinText;
    std::vector<std::pair<std::string, std::string>> environment;
};

std::string Slurp(const std::filesystem::path& path);
// text as one word of a shell command.
std::string Quoted(const std::string& text);

class CommandTest : public ::testing::Test {
protected:
    // stdin from stdinText (empty: /dev/null), stdout and stderr to files;
    // through wrapper, a shell command that runs its arguments (with limits,
    // say), when one is given.
    RunResult Tessel(const std::vector<std::string>& args, const RunInput& input = {},
                     const std::string& wrapper = "");
    // stdin and stderr on terminal (the run's controlling terminal), stdout
    // too when asked; converse types on it while the run goes on.
    RunResult OnTerminal(const std::vector<std::string>& args, const PseudoTerminal& terminal,
                         const std::function<void()>& converse, bool stdoutOnTerminal = false);

    std::string Folder(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files);
    // From now on Tessel runs a copy of the program in this test's folder that
    // every user may run, for a run as another user: the build folder may lie
    // where only its owner can go (a home folder of mode 0700). Returns its path.
    std::string UseSharedCopyOfTessel();
    std::string At(const std::string& name) const { return (work.path() / name).string(); }

    TempDir work;

private:
    std::string program_ = TESSEL_BINARY;
    std::filesystem::path Tmpdir() const;
    void ExpectTmpdirEmpty() const;
};

}  // namespace tessel::testing
