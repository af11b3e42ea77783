#include "pipeline/Drivers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pipeline/SourceSelection.h"
#include "platform/Errors.h"
#include "platform/FileServices.h"
#include "support/FakePlatform.h"
#include "support/ScopedTmpdir.h"
#include "support/TempDir.h"

namespace tessel {
namespace {

using testing::FakePlatform;
using testing::FakeProgressBar;
using testing::FakeResultField;
using testing::ListFiles;
using testing::ScopedTmpdir;
using testing::TempDir;

constexpr const char* kQuestion = "Only part of mesage was written.Continue ?";
constexpr const char* kComplete = "Message was completely written.";

// One group of three declarations: 2 bits.
const std::string kThreeDecls =
    "void f(void)\r\n{\r\n    int a;\r\n    long b;\r\n    char c;\r\n}\r\n";
// One group of four declarations: 4 bits.
const std::string kFourDecls =
    "int g(int n)\n{\n    int w;\n    int x;\n    int y;\n    int z;\n    return n;\n}\n";
// A group of three, then a top-level declarator the parser gives up on.
const std::string kStopsEarly = kThreeDecls + "int x: 3;\n";
const std::string kConditional = "#ifdef WIDE\n#endif\n" + kFourDecls;

class DriversTest : public ::testing::Test {
protected:
    // Every temporary file of an operation lands here; none may outlive it.
    void TearDown() override { EXPECT_EQ(ListFiles(tmp.path()), std::vector<std::string>{}); }

    std::string Source(const std::string& name, const std::string& text) {
        return sources.Write(name, text);
    }
    std::vector<std::string> Written() const { return ListFiles(destination.path()); }
    std::string WrittenBytes(const std::string& name) const {
        return ReadFileBytes((destination.path() / name).string());
    }
    void ChooseFolder(const std::filesystem::path& folder) {
        SelectSourcePath(state, folder.string());
    }
    // Reads the destination folder back with a fresh platform and state.
    std::string ReadBack(std::vector<std::string>* messages = nullptr) {
        FakePlatform readerUi;
        ProcessingState reader(readerUi);
        SelectSourcePath(reader, destination.path().string());
        FakeProgressBar bar;
        FakeResultField field;
        ReadStegoMessage(reader, bar, field);
        if (messages != nullptr) *messages = readerUi.messages;
        return field.text;
    }

    TempDir tmp;
    TempDir sources;
    TempDir destination;
    ScopedTmpdir tmpdir{tmp.path().string()};
    FakePlatform platform;
    ProcessingState state{platform};
    FakeProgressBar progress;
    FakeResultField result;
};

TEST_F(DriversTest, EmptyFileListGivesZeroCapacity) {
    DetermineCapacity(state, progress);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Capacity=0"});
    EXPECT_EQ(progress.events, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(DriversTest, EmptyFileListReadsNothing) {
    ReadStegoMessage(state, progress, result);
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Reading complited. Size=0 bit"});
}

TEST_F(DriversTest, EmptyFileListWriteAsksAfterTheFirstPass) {
    WriteStegoMessage(state, progress, "1");
    EXPECT_EQ(platform.questions, std::vector<std::string>{kQuestion});
    EXPECT_EQ(platform.chooserCalls, 0);
    EXPECT_EQ(platform.messages, std::vector<std::string>{});
    EXPECT_FALSE(progress.visible);
}

TEST_F(DriversTest, ProgressForEightFilesRoundsHalvesToEven) {
    for (int i = 0; i < 8; ++i) state.FileList.push_back((sources.path() / ("gone" + std::to_string(i))).string());
    DetermineCapacity(state, progress);
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 12, 25, 38, 50, 62, 75, 88}));
    EXPECT_GE(platform.pumps, 8);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Capacity=0"});
}

TEST_F(DriversTest, CapacityCountsOnlyFilesParsedToTheirEnd) {
    state.FileList = {(sources.path() / "missing.c").string(), Source("cond.c", kConditional),
                      Source("stops.c", kStopsEarly), Source("three.c", kThreeDecls),
                      Source("four.c", kFourDecls)};
    DetermineCapacity(state, progress);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Capacity=6"});
}

TEST_F(DriversTest, WriteThatFitsMakesOnlyPassZeroCopiesAndReadsBack) {
    Source("three.c", kThreeDecls);
    Source("four.c", kFourDecls);
    ChooseFolder(sources.path());
    platform.destination = destination.path().string();

    WriteStegoMessage(state, progress, "1011");

    EXPECT_EQ(Written(), (std::vector<std::string>{"0000_four.c", "0000_three.c"}));
    EXPECT_EQ(platform.messages, std::vector<std::string>{kComplete});
    EXPECT_EQ(platform.questions, std::vector<std::string>{});
    EXPECT_EQ(ReadFileBytes((sources.path() / "three.c").string()), kThreeDecls);
    EXPECT_EQ(ReadFileBytes((sources.path() / "four.c").string()), kFourDecls);
    std::vector<std::string> readMessages;
    EXPECT_EQ(ReadBack(&readMessages), "101100");
    EXPECT_EQ(readMessages, std::vector<std::string>{"Reading complited. Size=6 bit"});
}

TEST_F(DriversTest, SecondPassAfterYesAndANewChoiceMakesPassOneCopies) {
    TempDir more;
    more.Write("four.c", kFourDecls);
    Source("three.c", kThreeDecls);
    ChooseFolder(sources.path());
    platform.destination = destination.path().string();
    platform.answers = {true};
    platform.choosers.push_back([&](ProcessingState& s) { SelectSourcePath(s, more.path().string()); });

    WriteStegoMessage(state, progress, "110101");

    EXPECT_EQ(platform.questions, std::vector<std::string>{kQuestion});
    EXPECT_EQ(Written(), (std::vector<std::string>{"0000_three.c", "0001_four.c"}));
    EXPECT_EQ(platform.messages, std::vector<std::string>{kComplete});
    EXPECT_EQ(ReadBack(), "110101");
}

TEST_F(DriversTest, StoppingAfterAnIncompletePassShowsNoClosingMessage) {
    struct Case {
        const char* name;
        bool answer;
        int chooserCalls;
    };
    for (const Case& c : {Case{"No", false, 0}, Case{"Yes, then cancel", true, 1}}) {
        SCOPED_TRACE(c.name);
        FakePlatform ui;
        ProcessingState s(ui);
        SelectSourceFile(s, Source("three.c", kThreeDecls));
        // A stale acceptance must not pass for an answer of the chooser.
        s.DialogAccepted = 2;
        ui.destination = destination.path().string();
        ui.answers = {c.answer};

        WriteStegoMessage(s, progress, "110101");

        EXPECT_EQ(ui.questions, std::vector<std::string>{kQuestion});
        EXPECT_EQ(ui.chooserCalls, c.chooserCalls);
        EXPECT_EQ(ui.messages, std::vector<std::string>{});
        EXPECT_EQ(Written(), std::vector<std::string>{"0000_three.c"});
        EXPECT_FALSE(progress.visible);
    }
}

TEST_F(DriversTest, UnfinishedFileIsNotCopiedAndTheNextCarriesItsBits) {
    state.FileList = {Source("a_stops.c", kStopsEarly), Source("b_three.c", kThreeDecls)};
    platform.destination = destination.path().string();
    WriteStegoMessage(state, progress, "10");

    EXPECT_EQ(Written(), std::vector<std::string>{"0000_b_three.c"});
    EXPECT_EQ(platform.messages, std::vector<std::string>{kComplete});

    TempDir alone;
    FakePlatform aloneUi;
    ProcessingState aloneState(aloneUi);
    SelectSourceFile(aloneState, (sources.path() / "b_three.c").string());
    aloneUi.destination = alone.path().string();
    WriteStegoMessage(aloneState, progress, "10");
    EXPECT_EQ(WrittenBytes("0000_b_three.c"), ReadFileBytes((alone.path() / "0000_b_three.c").string()));
}

TEST_F(DriversTest, ReadTakesNoBitsFromAFileThatStopsEarly) {
    SelectSourceFile(state, Source("three.c", kThreeDecls));
    platform.destination = destination.path().string();
    WriteStegoMessage(state, progress, "01");

    FakePlatform readerUi;
    ProcessingState reader(readerUi);
    reader.FileList = {Source("stops.c", kStopsEarly), (destination.path() / "0000_three.c").string()};
    ReadStegoMessage(reader, progress, result);

    EXPECT_EQ(result.text, "01");
    EXPECT_EQ(readerUi.messages, std::vector<std::string>{"Reading complited. Size=2 bit"});
}

TEST_F(DriversTest, MissingAndConditionalFilesAreSkippedSilently) {
    state.FileList = {(sources.path() / "missing.c").string(), Source("cond.c", kConditional),
                      Source("three.c", kThreeDecls)};
    platform.destination = destination.path().string();
    WriteStegoMessage(state, progress, "11");

    EXPECT_EQ(Written(), std::vector<std::string>{"0000_three.c"});
    EXPECT_EQ(platform.messages, std::vector<std::string>{kComplete});
}

TEST_F(DriversTest, FailedCopyEndsTheWriteNamingTheDestinationFile) {
    SelectSourceFile(state, Source("three.c", kThreeDecls));
    const std::string missingFolder = (destination.path() / "not-there").string();
    platform.destination = missingFolder;
    try {
        WriteStegoMessage(state, progress, "11");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), RewrittenFileName(missingFolder, 0, "three.c"));
    }
    EXPECT_EQ(platform.messages, std::vector<std::string>{});
    EXPECT_EQ(progress.events, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(DriversTest, RewrittenCopyNeverReplacesASourceOfTheOperation) {
    // The destination is the source folder, which already holds a source
    // under the name that the copy of three.c would take.
    const std::string earlierCopy = Source("0000_three.c", kFourDecls);
    Source("three.c", kThreeDecls);
    ChooseFolder(sources.path());
    platform.destination = sources.path().string();

    try {
        WriteStegoMessage(state, progress, "1111");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), earlierCopy);
    }
    EXPECT_EQ(ReadFileBytes(earlierCopy), kFourDecls);
    EXPECT_FALSE(progress.visible);
}

TEST_F(DriversTest, FailedTemporaryNameEndsEveryOperationWithTheBarHidden) {
    ScopedTmpdir nowhere((tmp.path() / "no-such-folder").string());
    SelectSourceFile(state, Source("three.c", kThreeDecls));
    const std::vector<std::function<void()>> operations = {
        [&] { DetermineCapacity(state, progress); },
        [&] { ReadStegoMessage(state, progress, result); },
        [&] { WriteStegoMessage(state, progress, "1"); },
    };
    for (const auto& operation : operations) {
        progress.events.clear();
        EXPECT_THROW(operation(), IoError);
        EXPECT_EQ(progress.events, (std::vector<std::string>{"show", "hide"}));
    }
    EXPECT_EQ(platform.messages, std::vector<std::string>{});
}

TEST(RewrittenFileNameTest, PassInAtLeastFourUpperCaseHexDigits) {
    struct Case {
        const char* folder;
        int pass;
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"/out", 0, "/src/a.c", "/out/0000_a.c"},
        {"/out", 10, "b.cpp", "/out/000A_b.cpp"},
        {"/out/", 255, "/src/sub/C.C", "/out/00FF_C.C"},
        {"out", 0x12345, "/src/d.c", "out/12345_d.c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RewrittenFileName(c.folder, c.pass, c.source), c.expected) << c.source;
    }
}

}  // namespace
}  // namespace tessel
