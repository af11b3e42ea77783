#pragma once
// Runs the real `tessel` binary in a child process, the way a shell would,
// with a private TMPDIR that must be empty again after every run.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tessel::testing {

struct Outcome {
    int status = -1;  // the exit status, 128 + the signal that ended it, -1 when it hung
    std::string out;
    std::string err;
    int64_t peakBytes = 0;  // the child's peak resident memory
};

// One started child; Wait collects it (killing it after two minutes).
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          const std::filesystem::path& outFile, const std::filesystem::path& errFile);
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    void Signal(int signal) const;
    Outcome Wait();

private:
    pid_t pid_ = -1;
    std::filesystem::path outFile_;
    std::filesystem::path errFile_;
};

// The bytes of every file directly in folder, by name (dot files too).
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder);
std::string Slurp(const std::filesystem::path& path);

// A folder of count sources that all carry bits, f0000.c and on; every
// fourth holds two groups.
void WriteCarryingSources(const std::filesystem::path& folder, int count);

// Every copy in destination is complete (the same bytes as in reference) and
// they are the first ones of reference in list order: nothing else is there.
void ExpectCompleteCopiesInOrder(const std::filesystem::path& destination,
                                 const std::map<std::string, std::string>& reference,
                                 const std::string& shown);

// The environment that puts the fault shim in front of the C library.
std::string ShimPreload();

class TesselRunTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Options and the environment's additions ("NAME=value"); stdout goes to
    // stdoutPath when one is given.
    Outcome Run(const std::vector<std::string>& args, const std::vector<std::string>& environment = {},
                const std::string& stdoutPath = "");
    std::unique_ptr<Child> Start(const std::vector<std::string>& args,
                                 const std::vector<std::string>& environment = {},
                                 const std::string& stdoutPath = "");
    std::string At(const std::string& name) const { return (work.path() / name).string(); }
    // Nothing may be left in the private TMPDIR.
    void ExpectTmpdirEmpty() const;

    TempDir work;

private:
    std::vector<std::string> Environment(const std::vector<std::string>& additions) const;
    int runs_ = 0;
};

}  // namespace tessel::testing
