#include <gtest/gtest.h>

#include <filesystem>

#include "faults/TesselRun.h"

namespace tessel::testing {
namespace {

namespace fs = std::filesystem;

using ConcurrentWriteTest = TesselRunTest;

std::string Bits(size_t count, const char* pattern) {
    std::string bits;
    for (size_t i = 0; i < count; ++i) bits += pattern[i % 2];
    return bits;
}

// Two writes of different messages into one folder at the same time: every
// copy there is complete, each the copy of one of the two writes.
TEST_F(ConcurrentWriteTest, EveryCopyComesWholeFromOneOfTheWrites) {
    const std::string source = At("src");
    WriteCarryingSources(source, 400);
    const std::string messages[] = {Bits(1000, "11"), Bits(1000, "01")};
    std::map<std::string, std::string> copies[2];
    for (int k = 0; k < 2; ++k) {
        const std::string alone = At("alone-" + std::to_string(k));
        ASSERT_EQ(Run({"write", "-m", messages[k], "-o", alone, source}).status, 0);
        copies[k] = FilesIn(alone);
    }
    ASSERT_EQ(copies[0].size(), 400u);
    ASSERT_NE(copies[0], copies[1]);

    const std::string shared = At("shared");
    auto first = Start({"write", "-m", messages[0], "-o", shared, source});
    auto second = Start({"write", "-m", messages[1], "-o", shared, source});
    EXPECT_EQ(first->Wait().status, 0);
    EXPECT_EQ(second->Wait().status, 0);

    const auto written = FilesIn(shared);
    EXPECT_EQ(written.size(), copies[0].size());  // no temporary file among them
    for (const auto& [name, bytes] : written) {
        ASSERT_EQ(copies[0].count(name), 1u) << name;
        EXPECT_TRUE(bytes == copies[0].at(name) || bytes == copies[1].at(name)) << name;
    }
}

}  // namespace
}  // namespace tessel::testing
