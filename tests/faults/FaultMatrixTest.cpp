// Every file call of a write, a read and a capacity run fails in turn (a
// preloaded shim makes it fail): each run ends as its row says, with no
// partial copy and no temporary file left, and the sources as they were.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "faults/TesselRun.h"

namespace tessel::testing {
namespace {

namespace fs = std::filesystem;

enum class Expect {
    NamedFailure,  // status 1, "FILE: the system's reason" on stderr, nothing on stdout
    Unnoticed,     // status 0 and everything as without the fault
};

struct FaultRow {
    const char* operation;  // write, read or capacity, over a folder of three sources
    const char* call;       // the call that fails; "stdout": a full standard output
    const char* kind;       // what it acts on: a source or a copy of one
    int calls;              // how many such calls the operation makes
    const char* thread;     // where they are made: "worker" or "main"
    Expect expect;
};

// With -j 3, the sources are read and the copies made by the workers; the
// calling thread puts the copies in place. A write reads every source twice:
// once to measure, once to write.
const FaultRow kMatrix[] = {
    {"write", "open", "source", 6, "worker", Expect::NamedFailure},
    {"write", "read", "source", 6, "worker", Expect::NamedFailure},
    {"write", "close", "source", 6, "worker", Expect::Unnoticed},  // every byte was read
    {"write", "open", "copy", 3, "worker", Expect::NamedFailure},
    {"write", "write", "copy", 3, "worker", Expect::NamedFailure},
    {"write", "close", "copy", 3, "worker", Expect::NamedFailure},  // the bytes may not be on disk
    {"write", "rename", "copy", 3, "main", Expect::NamedFailure},
    {"write", "stdout", "", 1, "main", Expect::NamedFailure},  // copies in place, the news lost
    {"read", "open", "source", 3, "worker", Expect::NamedFailure},
    {"read", "read", "source", 3, "worker", Expect::NamedFailure},
    {"read", "close", "source", 3, "worker", Expect::Unnoticed},
    {"read", "stdout", "", 1, "main", Expect::NamedFailure},  // the bits read are lost
    {"capacity", "open", "source", 3, "worker", Expect::NamedFailure},
    {"capacity", "read", "source", 3, "worker", Expect::NamedFailure},
    {"capacity", "close", "source", 3, "worker", Expect::Unnoticed},
    {"capacity", "stdout", "", 1, "main", Expect::NamedFailure},
};

struct Errno {
    const char* name;
    int code;
};
// Taken in turn by the occurrences of a call.
const Errno kErrors[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EACCES", EACCES}};

class FaultMatrixTest : public TesselRunTest {
protected:
    void SetUp() override {
        WriteCarryingSources(source, 3);
        sources = FilesIn(source);
        ASSERT_EQ(Run(Args("write", At("reference"))).status, 0);
        reference = FilesIn(At("reference"));
        ASSERT_EQ(reference.size(), 3u);
    }

    std::vector<std::string> Args(const std::string& operation, const std::string& destination) const {
        if (operation == "write") return {"-j", "3", "write", "-m", "1011", "-o", destination, source.string()};
        return {"-j", "3", operation, source.string()};
    }

    // The files that an error of this row may name.
    std::set<std::string> Candidates(const FaultRow& row, const std::string& destination) const {
        std::set<std::string> names;
        if (std::string(row.call) == "stdout") return {"standard output"};
        const auto& files = std::string(row.kind) == "source" ? sources : reference;
        const fs::path folder = std::string(row.kind) == "source" ? source : fs::path(destination);
        for (const auto& [name, bytes] : files) names.insert((folder / name).string());
        return names;
    }

    const fs::path source = work.path() / "src";
    std::map<std::string, std::string> sources, reference;
};

TEST_F(FaultMatrixTest, EveryFailingCallEndsAsItsRowSays) {
    std::map<std::string, Outcome> clean;
    for (const char* operation : {"write", "read", "capacity"}) clean[operation] = Run(Args(operation, At("clean")));

    int runs = 0;
    for (const FaultRow& row : kMatrix) {
        const std::string operation = row.operation;
        const bool full = std::string(row.call) == "stdout";
        // One occurrence past the last must find no such call: the count is exact.
        for (int n = 1; n <= row.calls + (full ? 0 : 1); ++n) {
            const Errno error = full ? Errno{"ENOSPC", ENOSPC} : kErrors[n % 3];
            const std::string fault =
                std::string(row.call) + ":" + row.kind + ":" + std::to_string(n) + ":" + error.name;
            const std::string shown = operation + " " + fault;
            const std::string destination = At("dest-" + std::to_string(++runs));
            const std::string log = At("log-" + std::to_string(runs));
            const Outcome run = full ? Run(Args(operation, destination), {}, "/dev/full")
                                     : Run(Args(operation, destination),
                                           {ShimPreload(), "TESSEL_FAULT=" + fault, "TESSEL_FAULT_LOG=" + log});
            const bool injected = full || n <= row.calls;
            if (!full) {
                const std::string line = std::string(row.call) + " " + row.kind + " " + std::to_string(n) + " " +
                                         error.name + " " + row.thread + "\n";
                EXPECT_EQ(Slurp(log), injected ? line : "") << shown;
            }
            if (!injected || row.expect == Expect::Unnoticed) {
                EXPECT_EQ(run.status, 0) << shown;
                EXPECT_EQ(run.out, clean[operation].out) << shown;
                EXPECT_EQ(run.err, "") << shown;
                if (operation == "write") {
                    EXPECT_EQ(FilesIn(destination), reference) << shown;
                }
            } else {
                EXPECT_EQ(run.status, 1) << shown;
                const std::string reason = std::string(": ") + std::strerror(error.code) + "\n";
                ASSERT_TRUE(run.err.ends_with(reason)) << shown << ": " << run.err;
                const std::string named = run.err.substr(0, run.err.size() - reason.size());
                EXPECT_EQ(Candidates(row, destination).count(named), 1u) << shown << ": " << run.err;
                EXPECT_EQ(run.out, "") << shown;
                if (operation == "write") ExpectCompleteCopiesInOrder(destination, reference, shown);
            }
            EXPECT_EQ(FilesIn(source), sources) << shown;
        }
    }
}

}  // namespace
}  // namespace tessel::testing
