#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <thread>

#include "faults/TesselRun.h"

namespace tessel::testing {
namespace {

namespace fs = std::filesystem;

using InterruptionTest = TesselRunTest;

// A signal during a write over a large folder ends it with 128 + the signal,
// leaving the copies put in place before it came: complete, the first ones in
// list order. A run that was over before the signal must have made them all.
TEST_F(InterruptionTest, SignalDuringAWriteLeavesOnlyCompleteCopiesInListOrder) {
    const fs::path source = work.path() / "src";
    WriteCarryingSources(source, 2000);
    ASSERT_EQ(Run({"write", "-m", "1011", "-o", At("reference"), source.string()}).status, 0);
    const auto reference = FilesIn(At("reference"));
    ASSERT_EQ(reference.size(), 2000u);

    for (const int signal : {SIGINT, SIGTERM}) {
        const fs::path destination = work.path() / ("dest-" + std::to_string(signal));
        auto child = Start({"write", "-m", "1011", "-o", destination.string(), source.string()});
        // The first copy shows that the write pass is under way.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!fs::exists(destination / reference.begin()->first) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        child->Signal(signal);
        const Outcome run = child->Wait();

        const std::string shown = "signal " + std::to_string(signal);
        if (run.status == 0) {
            EXPECT_EQ(FilesIn(destination), reference) << shown << " came after the end";
        } else {
            EXPECT_EQ(run.status, 128 + signal) << shown << ": " << run.err;
            EXPECT_EQ(run.out, "") << shown;
            EXPECT_EQ(run.err, "") << shown;
            ExpectCompleteCopiesInOrder(destination, reference, shown);
        }
        ExpectTmpdirEmpty();
    }
}

}  // namespace
}  // namespace tessel::testing
