// The wide carrier over the round-trip fixtures: messages up to the
// capacity come back, and every copy compiles and, where it is a program,
// prints and exits as its source does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/FileServices.h"
#include "support/RoundTripFixtures.h"
#include "support/SourceRun.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::HaveCompilers;
using testing::RandomBits;
using testing::RoundTripFixture;
using testing::SourceRun;

class WideRun : public SourceRun {
public:
    // Set in the constructor, so the capacity, write and read of one run agree on the carrier.
    WideRun() { state.Carrier = CarrierKind::Wide; }
};

TEST(WideRoundTrip, CarriesMoreThanTheGroupsAndGivesTheMessageBack) {
    std::mt19937 random(20261222);
    int32_t basicBits = 0;
    int32_t wideBits = 0;
    for (const std::string& name : testing::kRoundTripFixtures) {
        SCOPED_TRACE(name);
        const std::string source = RoundTripFixture(name);
        SourceRun basic;
        WideRun run;
        const SingleFileResult capacity = run.Capacity(source);
        // Both carriers must judge a fixture alike; one that does not finish is skipped and adds
        // to neither sum.
        ASSERT_EQ(capacity.Outcome, basic.Capacity(source).Outcome);
        if (capacity.Outcome != FileOutcome::Finished) continue;
        // One file may gain nothing from the wide carrier, so equality passes here; only the sums
        // over all fixtures must differ strictly.
        EXPECT_GE(capacity.TotalBits, basic.Capacity(source).TotalBits);
        basicBits += basic.Capacity(source).TotalBits;
        wideBits += capacity.TotalBits;
        const auto bits = static_cast<size_t>(capacity.TotalBits);
        // The shortest message, one just over half and a full one: a capacity of 9 bits gives
        // lengths 1, 5 and 9. A finished fixture must hold at least one bit, or length 1 would
        // exceed its capacity.
        for (const size_t length : {size_t{1}, bits / 2 + 1, bits}) {
            const std::string message = RandomBits(random, length);
            SCOPED_TRACE(message);
            const SingleFileResult written = run.Write(source, message);
            ASSERT_EQ(written.Outcome, FileOutcome::Finished);
            EXPECT_EQ(written.MessagePos, length);
            // A read returns the whole capacity, not the message's length, so a short message
            // comes back with zeros behind it: 5 bits in a capacity of 9 are followed by four.
            EXPECT_EQ(run.Read(written.Output).Bits, message + std::string(bits - length, '0'));
            EXPECT_EQ(run.Capacity(written.Output).TotalBits, capacity.TotalBits);
        }
    }
    EXPECT_GT(wideBits, basicBits);
}

std::string Compiler(const fs::path& file) { return file.extension() == ".c" ? "gcc -w" : "g++ -w"; }

bool Compiles(const fs::path& file) {
    // Zero means the shell ran and the compiler accepted the file. The single quotes keep a path
    // with blanks in one word, but the path must hold no single quote itself.
    return std::system((Compiler(file) + " -fsyntax-only '" + file.string() + "' 2>/dev/null").c_str()) == 0;
}

// The program's output and exit status, or nothing when it does not build.
std::optional<std::string> Outcome(const fs::path& file) {
    // Both names extend the full path of the source, so the products of a copy and of its original
    // lie in their own folders and do not overwrite each other.
    const fs::path program = file.string() + ".bin";
    const fs::path output = file.string() + ".out";
    // The library follows the source because a linker resolves names in the order of its
    // arguments. A file without main also ends here, so a source and its copy that both fail to
    // link compare equal.
    if (std::system((Compiler(file) + " -o '" + program.string() + "' '" + file.string() + "' -lm 2>/dev/null").c_str()) != 0)
        return std::nullopt;
    // This is the raw status from system, not the exit code, which is enough for comparing two
    // runs. Input from /dev/null keeps a program that reads from waiting.
    const int status = std::system(("'" + program.string() + "' </dev/null >'" + output.string() + "' 2>&1").c_str());
    return ReadFileBytes(output.string()) + "\nstatus " + std::to_string(status);
}

TEST(WideRoundTrip, CopiesCompileAndRunAsTheirSources) {
    if (!HaveCompilers()) GTEST_SKIP() << "gcc and g++ are needed";
    std::mt19937 random(7);
    for (const std::string& name : testing::kRoundTripFixtures) {
        SCOPED_TRACE(name);
        const std::string source = RoundTripFixture(name);
        WideRun run;
        const fs::path original = run.dir().Write("original/" + name, source);
        // A fixture that its compiler rejects gives no measure for its copy.
        if (!Compiles(original)) continue;
        const auto bits = static_cast<size_t>(run.Capacity(source).TotalBits);
        const SingleFileResult written = run.Write(source, RandomBits(random, bits));
        ASSERT_EQ(written.Outcome, FileOutcome::Finished);
        // Without a changed text the comparisons below would pass for a write that did nothing.
        EXPECT_NE(written.Output, source);
        const fs::path copy = run.dir().Write("written/" + name, written.Output);
        EXPECT_TRUE(Compiles(copy)) << written.Output;
        EXPECT_EQ(Outcome(copy), Outcome(original));
    }
}

// The extension of name picks the compiler, and name also goes to each run along with the source.
struct UnfinishedCase {
    const char* why;
    std::string name;
    std::string source;  // a program whose described parse stops short
    int32_t wideBits;
};

const std::string kTwiceAndThrice =
    "static int twice(int x);\nstatic int thrice(int x);\n"
    "static int twice(int x) {\n  return 2 * x;\n}\n"
    "static int thrice(int x) {\n  int a = 1;\n  int b;\n  b = 2;\n  return 3 * x + a + b;\n}\n";

const std::vector<UnfinishedCase> kUnfinished = {
    {"an empty declaration at the file's level", "stray.c",
     "#include <stdio.h>\n;\n" + kTwiceAndThrice + "int main(void) {\n  printf(\"%d\\n\", twice(1) + thrice(2));\n}\n",
     3},
    {"a constructor with member initializers", "ctor.cpp",
     "#include <cstdio>\nstruct X {\n  int m;\n  X();\n};\nX::X() : m(4) {}\n" + kTwiceAndThrice +
         "int main() {\n  std::printf(\"%d\\n\", twice(X().m) + thrice(2));\n}\n",
     3},
};

// The described groups of such a file are given up, not its other choices:
// they carry a message, read it back, and the copy behaves as the source.
TEST(WideRoundTrip, AFileWhoseDescribedParseStopsShortKeepsItsOtherChoices) {
    std::mt19937 random(11);
    for (const UnfinishedCase& row : kUnfinished) {
        SCOPED_TRACE(row.why);
        SourceRun basic;
        EXPECT_EQ(basic.Run(kOpCapacity, row.source, "", row.name).Outcome, FileOutcome::Unfinished);
        WideRun run;
        const SingleFileResult capacity = run.Run(kOpCapacity, row.source, "", row.name);
        ASSERT_EQ(capacity.Outcome, FileOutcome::Finished);
        // Must hold before the loop, whose messages are all three bits long and so fill the
        // capacity exactly.
        ASSERT_EQ(capacity.TotalBits, row.wideBits);
        const fs::path original = run.dir().Write("original/" + row.name, row.source);
        for (const std::string& message : {std::string(3, '0'), std::string(3, '1'), RandomBits(random, 3)}) {
            SCOPED_TRACE(message);
            const SingleFileResult written = run.Run(kOpWrite, row.source, message, row.name);
            ASSERT_EQ(written.Outcome, FileOutcome::Finished);
            EXPECT_EQ(run.Run(kOpRead, written.Output, "", row.name).Bits, message);
            // Without compilers the read-back above is still checked; only the comparison of
            // behaviour is left out.
            if (!HaveCompilers()) continue;
            const fs::path copy = run.dir().Write("written/" + message + row.name, written.Output);
            EXPECT_EQ(Outcome(copy), Outcome(original)) << written.Output;
        }
    }
}

}  // namespace
}  // namespace tessel
