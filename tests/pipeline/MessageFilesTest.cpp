/*
 * Checks the files that carry bits as characters: writing the message file, reading it back group
 * by group into the state, and showing a result file in a field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/MessageFiles.h"
#include "platform/Errors.h"
#include "platform/FileServices.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace tessel {
namespace {

using testing::FakePlatform;
using testing::FakeResultField;
using testing::TempDir;

struct MessageFilesTest : ::testing::Test {
    MessageFilesTest() { state.MessageFileName = (dir.path() / "message").string(); }

    TempDir dir;
    FakePlatform platform;
    // Built from platform, so it must stay declared after it.
    ProcessingState state{platform};
};

TEST_F(MessageFilesTest, MessageFileHoldsOneBytePerBitAndNothingElse) {
    // Longer than the four bytes written next, so any leftover would show.
    WriteFileBytes(state.MessageFileName, "stale content");
    WriteMessageFile(state, state.MessageFileName, "0110");
    EXPECT_EQ(ReadFileBytes(state.MessageFileName), std::string({48, 49, 49, 48}));
    EXPECT_EQ(state.MessageLength, 4u);
}

TEST_F(MessageFilesTest, ReadMessageBitsFillsTheGroupThatMeetsTheEndWithZeros) {
    using namespace std::string_literals;
    WriteMessageFile(state, state.MessageFileName, "0110");
    // Cleared so that the 4 expected below has to come from the read.
    state.MessageLength = 0;
    // Groups of 3 from 0110: the first takes 011, the second takes the last 0 and two filler
    // zeros, so the position stops at 4, not 6. The literals are split because "\0011" would parse
    // as the octal escape \001 and a 1.
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"\0" "011" "\0\0"s, 3},
        {"\0" "000" "\0\0"s, 4},
        {"\0\0\0\0\0\0"s, 4},  // the message had ended: no bit characters at all
    };
    for (const auto& [buffer, position] : expected) {
        ReadMessageBits(state, 3);
        EXPECT_EQ(state.BitBuffer, buffer);
        EXPECT_EQ(state.MessagePos, position);
        EXPECT_EQ(state.MessageLength, 4u);
    }
}

TEST_F(MessageFilesTest, ReadMessageBitsNeedsTheMessageFile) {
    // The fixture only sets the name; no file exists yet.
    EXPECT_THROW(ReadMessageBits(state, 2), IoError);
}

TEST_F(MessageFilesTest, ShowResultFileAppendsEveryByteToTheField) {
    FakeResultField field;
    field.text = "1";
    const std::string result = dir.Write("result", "0110");
    ShowResultFile(result, field);
    EXPECT_EQ(field.text, "10110");
    ShowResultFile(dir.Write("empty", ""), field);
    EXPECT_EQ(field.text, "10110");
    EXPECT_THROW(ShowResultFile((dir.path() / "missing").string(), field), IoError);
}

}  // namespace
}  // namespace tessel
