// Writing a message into realistic sources and reading the copies back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/FileServices.h"
#include "support/RoundTripFixtures.h"
#include "support/SourceRun.h"

namespace tessel {
namespace {

using testing::HaveCompilers;
using testing::RandomBits;
using testing::RoundTripFixture;
using testing::SourceRun;

// gcc for C, g++ for C++; skipped where the compiler is missing.
bool Compiles(const std::filesystem::path& file) {
    // Only the extension decides, so a file has to keep its name when it is copied for this check.
    const std::string compiler = file.extension() == ".c" ? "gcc" : "g++";
    // Nothing is built and both warnings and error messages are dropped; the exit status alone
    // counts. A missing compiler also gives a non-zero status and would look like a source that
    // does not compile, which is why the caller checks for compilers first.
    const std::string command = compiler + " -fsyntax-only -w '" + file.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

TEST(RoundTrip, MessagesUpToTheCapacityComeBackFollowedByZeros) {
    std::mt19937 random(20261222);
    for (const std::string& name : testing::kRoundTripFixtures) {
        SCOPED_TRACE(name);
        const std::string source = RoundTripFixture(name);
        SourceRun run;
        const SingleFileResult capacity = run.Capacity(source);
        ASSERT_EQ(capacity.Outcome, FileOutcome::Finished);
        // The lengths below need at least one bit, since the random one is taken modulo this
        // number.
        ASSERT_GT(capacity.TotalBits, 0);
        const auto bits = static_cast<size_t>(capacity.TotalBits);
        // Shortest, just over half, full and random. With 9 bits that is 1, 5, 9 and something
        // from 1 to 9.
        for (const size_t length : {size_t{1}, bits / 2 + 1, bits, size_t(random() % bits) + 1}) {
            const std::string message = RandomBits(random, length);
            SCOPED_TRACE(message);
            const SingleFileResult written = run.Write(source, message);
            ASSERT_EQ(written.Outcome, FileOutcome::Finished);
            EXPECT_EQ(written.MessagePos, length);
            const SingleFileResult read = run.Read(written.Output);
            // Reading returns the full capacity, not the message length: 5 bits written into 9
            // come back followed by 4 zeros.
            EXPECT_EQ(read.Bits, message + std::string(bits - length, '0'));
            // The reader gets nothing but the rewritten source, so writing must not change how
            // many bits it offers.
            EXPECT_EQ(run.Capacity(written.Output).TotalBits, capacity.TotalBits);
        }
    }
}

TEST(RoundTrip, RewrittenSourcesStillCompile) {
    if (!HaveCompilers()) GTEST_SKIP() << "gcc and g++ are needed";
    std::mt19937 random(7);
    for (const std::string& name : testing::kRoundTripFixtures) {
        SCOPED_TRACE(name);
        const std::string source = RoundTripFixture(name);
        SourceRun run;
        const std::filesystem::path original = run.dir().Write("original/" + name, source);
        // If the fixture itself did not compile, a failure after rewriting would say nothing about
        // the writer.
        ASSERT_TRUE(Compiles(original));
        // A message of full length uses all the places the source offers.
        const auto bits = static_cast<size_t>(run.Capacity(source).TotalBits);
        const SingleFileResult written = run.Write(source, RandomBits(random, bits));
        ASSERT_EQ(written.Outcome, FileOutcome::Finished);
        // An unchanged output would compile as well and make the next check meaningless.
        EXPECT_NE(written.Output, source);
        EXPECT_TRUE(Compiles(run.dir().Write("written/" + name, written.Output))) << written.Output;
    }
}

}  // namespace
}  // namespace tessel
