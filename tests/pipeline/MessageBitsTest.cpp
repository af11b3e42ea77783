/*
 * Checks that a message given as 0 and 1 characters reaches the state together with its length,
 * and that result bits are added behind what a field already shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "pipeline/MessageBits.h"
#include "support/FakePlatform.h"

namespace tessel {
namespace {

using testing::FakePlatform;
using testing::FakeResultField;

TEST(MessageBits, SetMessageKeepsTheBitsAndTheirCount) {
    FakePlatform platform;
    ProcessingState state{platform};
    SetMessage(state, "0110");
    EXPECT_EQ(state.Message, "0110");
    EXPECT_EQ(state.MessageLength, 4u);
}

TEST(MessageBits, ShowResultBitsAppendsToTheField) {
    FakeResultField field;
    field.text = "1";
    ShowResultBits("0110", field);
    EXPECT_EQ(field.text, "10110");
    // An empty result leaves the earlier text untouched.
    ShowResultBits("", field);
    EXPECT_EQ(field.text, "10110");
}

}  // namespace
}  // namespace tessel
