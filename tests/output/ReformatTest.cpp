// A copy passed through clang-format still carries its message: a read
// follows the order of declarations and statements, not their layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/FileServices.h"
#include "support/SourceRun.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::SourceRun;

bool HaveClangFormat() { return std::system("clang-format --version >/dev/null 2>&1") == 0; }

std::vector<fs::path> Sources() {
    std::vector<fs::path> files;
    for (const std::string& folder : {std::string(TESSEL_FIXTURES_DIR) + "/roundtrip",
                                      std::string(TESSEL_FIXTURES_DIR) + "/natural", std::string(TESSEL_EXAMPLES_DIR)})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

TEST(Reformat, CopiesInEitherLayoutReadBackAfterEveryStyle) {
    if (!HaveClangFormat()) GTEST_SKIP() << "clang-format is needed";
    // The fixed seed repeats the same bits in every run, but which file gets which bits depends on
    // the directory order, which is unspecified.
    std::mt19937 random(3);
    std::map<std::string, int> changed;  // copies that a style reformatted
    for (const fs::path& file : Sources()) {
        SCOPED_TRACE(file.string());
        SourceRun run;
        const std::string source = ReadFileBytes(file.string());
        const auto bits = static_cast<size_t>(run.Capacity(source).TotalBits);
        // A file without capacity has no message to compare, so it is left out of the counts too.
        if (bits == 0) continue;
        std::string message;
        for (size_t i = 0; i < bits; ++i) message += static_cast<char>('0' + random() % 2);
        for (const Layout layout : {Layout::Classic, Layout::Natural}) {
            run.state.OutputLayout = layout;
            const std::string copy = run.dir().Write("copy" + file.extension().string(), run.Write(source, message).Output);
            // Put back before the reads, so a Natural copy is read under the Classic setting: the
            // read has to succeed without being told the layout.
            run.state.OutputLayout = Layout::Classic;
            for (const std::string style : {"LLVM", "Google", "Mozilla", "WebKit"}) {
                SCOPED_TRACE(style);
                const std::string formatted = (run.dir().path() / ("formatted" + file.extension().string())).string();
                // Every style starts from the unformatted copy, not from the previous style's
                // result, although the formatted file is overwritten each time.
                const std::string command = "clang-format -style=" + style + " '" + copy + "' > '" + formatted + "'";
                ASSERT_EQ(std::system(command.c_str()), 0);
                const std::string reformatted = ReadFileBytes(formatted);
                changed[style] += reformatted != ReadFileBytes(copy);
                EXPECT_EQ(run.Read(reformatted).Bits, message);
            }
        }
    }
    // Guards against an empty proof: if a style left the copies as they were, the reads above
    // would say nothing about reformatting. A file can count twice per style, once for each
    // layout, and 11 changes are the least that passes.
    for (const std::string style : {"LLVM", "Google", "Mozilla", "WebKit"}) EXPECT_GT(changed[style], 10) << style;
}

}  // namespace
}  // namespace tessel
