/*
 * Runs the three operations on lists of source files, DetermineCapacity, WriteStegoMessage and
 * ReadStegoMessage, against fake platform objects that record messages, questions and progress. A
 * test fills state.FileList itself or lets a selection fill it, sets the destination and any
 * queued answers, and only then starts the operation. It then looks at the recorded texts, at the
 * copies in the destination folder and often at what a new reader takes from them. Further tests
 * cover failing reads and writes, a requested stop, and the rule that the number of workers must
 * not show in the result.
 */
#include "pipeline/Drivers.h"

#include <gtest/gtest.h>

#include <atomic>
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
// The directive makes the operations skip this file, so the 4 bits of its group do not count.
const std::string kConditional = "#ifdef WIDE\n#endif\n" + kFourDecls;

// Gives each test its own folders and fakes. Sources go to one temporary folder, copies to
// another, so a listing of the destination shows just what an operation wrote.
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
        // A separate platform keeps the reader's messages out of those the test checks for the
        // write.
        FakePlatform readerUi;
        ProcessingState reader(readerUi);
        SelectSourcePath(reader, destination.path().string());
        FakeProgressBar bar;
        FakeResultField field;
        ReadStegoMessage(reader, bar, field);
        if (messages != nullptr) *messages = readerUi.messages;
        return field.text;
    }

    // Members are built in this order: tmpdir needs the path of tmp, and state needs platform, so
    // neither pair may change places.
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
    // The bar is shown and hidden even when there is no file to work on.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(DriversTest, EmptyFileListReadsNothing) {
    ReadStegoMessage(state, progress, result);
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Reading complited. Size=0 bit"});
}

TEST_F(DriversTest, EmptyFileListWriteAsksAfterTheFirstPass) {
    // A pass over no files places no bit, so the message is left over and the question follows. No
    // answer is queued, and the chooser stays closed.
    WriteStegoMessage(state, progress, "1");
    EXPECT_EQ(platform.questions, std::vector<std::string>{kQuestion});
    EXPECT_EQ(platform.chooserCalls, 0);
    EXPECT_EQ(platform.messages, std::vector<std::string>{});
    EXPECT_FALSE(progress.visible);
}

TEST_F(DriversTest, ProgressForEightFilesRoundsHalvesToEven) {
    // The files do not exist; listed directly, they are passed over but still count as steps.
    for (int i = 0; i < 8; ++i) state.FileList.push_back((sources.path() / ("gone" + std::to_string(i))).string());
    DetermineCapacity(state, progress);
    // File i of 8 stands at i * 12.5 percent: 12.5 becomes 12, 37.5 becomes 38, 62.5 becomes 62
    // and 87.5 becomes 88.
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 12, 25, 38, 50, 62, 75, 88}));
    EXPECT_GE(platform.pumps, 8);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Capacity=0"});
}

TEST_F(DriversTest, CapacityCountsOnlyFilesParsedToTheirEnd) {
    state.FileList = {(sources.path() / "missing.c").string(), Source("cond.c", kConditional),
                      Source("stops.c", kStopsEarly), Source("three.c", kThreeDecls),
                      Source("four.c", kFourDecls)};
    DetermineCapacity(state, progress);
    // 2 from three.c and 4 from four.c. The group of three at the start of stops.c adds nothing,
    // since the parser gives that file up later on.
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Capacity=6"});
}

TEST_F(DriversTest, WriteThatFitsMakesOnlyPassZeroCopiesAndReadsBack) {
    Source("three.c", kThreeDecls);
    Source("four.c", kFourDecls);
    ChooseFolder(sources.path());
    platform.destination = destination.path().string();

    // four.c comes first in the list and takes all 4 bits. three.c gets none, yet it is copied,
    // because a pass runs through its whole list.
    WriteStegoMessage(state, progress, "1011");

    EXPECT_EQ(Written(), (std::vector<std::string>{"0000_four.c", "0000_three.c"}));
    EXPECT_EQ(platform.messages, std::vector<std::string>{kComplete});
    EXPECT_EQ(platform.questions, std::vector<std::string>{});
    EXPECT_EQ(ReadFileBytes((sources.path() / "three.c").string()), kThreeDecls);
    EXPECT_EQ(ReadFileBytes((sources.path() / "four.c").string()), kFourDecls);
    std::vector<std::string> readMessages;
    // The reader takes the full capacity, so the 2 unused bits of three.c follow as 00.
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

    // Pass 0 puts 11 into three.c; the remaining 0101 goes into four.c, chosen for pass 1.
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
    // Six bits do not fit into the 2 of three.c, so the question comes in both cases. In the
    // second no chooser is queued, which counts as a cancelled choice.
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
    // The group of three in a_stops.c could have taken both bits before the parser reached int x:
    // 3;. They must still be there for b_three.c.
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
    // stops.c opens with a group of 2 bits; had they been kept, the text would be 4 bits long.
    ReadStegoMessage(reader, progress, result);

    EXPECT_EQ(result.text, "01");
    EXPECT_EQ(readerUi.messages, std::vector<std::string>{"Reading complited. Size=2 bit"});
}

TEST_F(DriversTest, MissingAndConditionalFilesAreSkippedSilently) {
    // The list is filled directly here. Had a selection found missing.c, its absence would be an
    // error, as the next test shows.
    state.FileList = {(sources.path() / "missing.c").string(), Source("cond.c", kConditional),
                      Source("three.c", kThreeDecls)};
    platform.destination = destination.path().string();
    WriteStegoMessage(state, progress, "11");

    EXPECT_EQ(Written(), std::vector<std::string>{"0000_three.c"});
    EXPECT_EQ(platform.messages, std::vector<std::string>{kComplete});
}

TEST_F(DriversTest, ASourceFoundByTheSelectionAndGoneWhenReadEndsEveryOperation) {
    Source("a.c", kThreeDecls);
    const std::string gone = Source("b.c", kFourDecls);
    ChooseFolder(sources.path());
    // Removed after the selection has listed it, so the operations meet a file that was there
    // before.
    std::filesystem::remove(gone);
    platform.destination = destination.path().string();
    const std::vector<std::function<void()>> operations = {
        [&] { DetermineCapacity(state, progress); },
        [&] { ReadStegoMessage(state, progress, result); },
        [&] { WriteStegoMessage(state, progress, "1"); },
    };
    for (const auto& operation : operations) {
        try {
            operation();
            // ADD_FAILURE lets the loop go on to the other operations, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.path(), gone);
        }
    }
    EXPECT_EQ(platform.messages, std::vector<std::string>{});
}

TEST_F(DriversTest, AStopRequestedEndsTheOperationBeforeTheNextFile) {
    for (const char* name : {"a.c", "b.c"}) Source(name, kThreeDecls);
    ChooseFolder(sources.path());
    platform.destination = destination.path().string();
    // state keeps only the address, so stop must live until the last operation ends.
    const std::atomic<bool> stop{true};
    state.StopRequested = &stop;
    // One worker and eight must both notice the stop before any copy is made.
    for (const int32_t jobs : {1, 8}) {
        state.Jobs = jobs;
        EXPECT_THROW(WriteStegoMessage(state, progress, "11"), Interrupted);
    }
    EXPECT_EQ(Written(), std::vector<std::string>{});
    EXPECT_EQ(platform.messages, std::vector<std::string>{});
}

TEST_F(DriversTest, FailedCopyEndsTheWriteNamingTheDestinationFile) {
    SelectSourceFile(state, Source("three.c", kThreeDecls));
    const std::string missingFolder = (destination.path() / "not-there").string();
    platform.destination = missingFolder;
    try {
        WriteStegoMessage(state, progress, "11");
        FAIL() << "no error";
    } catch (const IoError& e) {
        // The source can be read, so the error must name the copy that could not be made, not
        // three.c.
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
        // Pass 0 would name the copy of three.c 0000_three.c, the very path of the other source;
        // the write must fail and leave its bytes as they are.
        WriteStegoMessage(state, progress, "1111");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), earlierCopy);
    }
    EXPECT_EQ(ReadFileBytes(earlierCopy), kFourDecls);
    EXPECT_FALSE(progress.visible);
}

TEST_F(DriversTest, FailedReadEndsEveryOperationWithTheBarHidden) {
    // Larger than any source can be; sparse, so it takes no room.
    const std::string huge = Source("huge.c", "");
    // 2^31 bytes, one more than a signed 32-bit size can hold. The shift is done in uintmax_t
    // because the result is out of range for a 32-bit int.
    std::filesystem::resize_file(huge, uintmax_t{1} << 31);
    SelectSourceFile(state, huge);
    const std::vector<std::function<void()>> operations = {
        [&] { DetermineCapacity(state, progress); },
        [&] { ReadStegoMessage(state, progress, result); },
        [&] { WriteStegoMessage(state, progress, "1"); },
    };
    for (const auto& operation : operations) {
        // The bar is shared by the three runs, so each starts with an empty record.
        progress.events.clear();
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.path(), huge);
        }
        EXPECT_EQ(progress.events, (std::vector<std::string>{"show", "hide"}));
    }
    EXPECT_EQ(platform.messages, std::vector<std::string>{});
    EXPECT_EQ(Written(), std::vector<std::string>{});
}

// A folder of many small sources: groups of different sizes, statement runs,
// and files that are skipped or given up, in a scrambled order of names.
void WriteManySources(const TempDir& folder, int count) {
    const std::vector<std::string> shapes = {kThreeDecls, kFourDecls, kStopsEarly, kConditional};
    // i % 4 picks the basic shape and i % 5 the number of functions added behind it, which makes
    // 20 combinations.
    for (int i = 0; i < count; ++i) {
        std::string text = shapes[static_cast<size_t>(i) % shapes.size()];
        for (int k = 0; k < i % 5; ++k)
            text += "int h" + std::to_string(k) + "(int p, int q)\n{\n    int s" + std::to_string(i) +
                    ";\n    int t;\n    int u;\n    s" + std::to_string(i) + " = p;\n    t = q;\n    u = 2;\n    return t;\n}\n";
        // 37 shares no factor with 300, so the names stay distinct: i = 1 gives f37.c, i = 9 gives
        // f33.c. A count divisible by 37 would give the same name more than once.
        folder.Write("f" + std::to_string((i * 37) % count) + ".c", text);
    }
}

// Everything an operation shows, for comparing runs.
struct Observed {
    // files holds each copy as its name and bytes, so a single changed byte makes two runs differ.
    std::vector<std::string> messages, traces, files;
    std::vector<int> positions;
    std::string result;
    bool operator==(const Observed&) const = default;
};

TEST_F(DriversTest, AnyNumberOfWorkersGivesWhatOneGives) {
    WriteManySources(sources, 300);
    for (const char* folder : {TESSEL_FIXTURES_DIR "/roundtrip", TESSEL_EXAMPLES_DIR, TESSEL_EXAMPLES_DIR "/inventory"})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                sources.Write(entry.path().filename().string(), ReadFileBytes(entry.path().string()));
    std::string message;
    // A fixed pattern without random numbers: i * i % 7 runs 0, 1, 4, 2, 2, 4, 1, which gives
    // 1101101 over and over, 700 bits in all.
    for (int i = 0; i < 700; ++i) message += (i * i) % 7 < 3 ? '1' : '0';

    // Each run gets its own destination, platform and state, so two runs of one operation differ
    // only in jobs and in the temporary folder. The copies are recorded without that folder's
    // path, which would make equal results look different.
    auto run = [&](int32_t jobs, const std::function<void(ProcessingState&, FakeProgressBar&)>& operation) {
        TempDir out;
        FakePlatform ui;
        ui.destination = out.path().string();
        ProcessingState runState(ui);
        runState.Jobs = jobs;
        SelectSourcePath(runState, sources.path().string());
        FakeProgressBar bar;
        operation(runState, bar);
        Observed seen{ui.messages, ui.traces, {}, bar.positions, {}};
        for (const std::string& name : ListFiles(out.path()))
            seen.files.push_back(name + ":" + ReadFileBytes((out.path() / name).string()));
        return seen;
    };
    const std::vector<std::function<void(ProcessingState&, FakeProgressBar&)>> operations = {
        [](ProcessingState& s, FakeProgressBar& bar) { DetermineCapacity(s, bar); },
        [&](ProcessingState& s, FakeProgressBar& bar) { WriteStegoMessage(s, bar, message); },
        [&](ProcessingState& s, FakeProgressBar& bar) { ReadStegoMessage(s, bar, result); },
    };
    for (size_t k = 0; k < operations.size(); ++k) {
        // The read operation puts its text into the shared field, so it is emptied before each run
        // and compared apart from Observed.
        result.text.clear();
        const Observed one = run(1, operations[k]);
        const std::string oneResult = result.text;
        result.text.clear();
        const Observed eight = run(8, operations[k]);
        EXPECT_EQ(result.text, oneResult);
        EXPECT_TRUE(one == eight) << "operation " << k;
        // Two runs that recorded nothing would also be equal; this rules that out.
        EXPECT_FALSE(one.traces.empty());
    }
    // The written copies read back as the message with either count.
    platform.destination = destination.path().string();
    ChooseFolder(sources.path());
    state.Jobs = 8;
    WriteStegoMessage(state, progress, message);
    // Reading gives the whole capacity, which may be longer than the message, so only the front is
    // compared.
    EXPECT_EQ(ReadBack().substr(0, message.size()), message);
}

TEST_F(DriversTest, ACopyIsCompleteOrAbsentAndTheFirstErrorInListOrderEndsTheWrite) {
    for (const char* name : {"a.c", "b.c", "c.c", "d.c", "e.c"}) Source(name, kThreeDecls);
    ChooseFolder(sources.path());
    platform.destination = destination.path().string();
    // Folders where the copies of b.c and d.c should go: those cannot be put in place.
    for (const char* taken : {"0000_b.c", "0000_d.c"})
        std::filesystem::create_directory(destination.path() / taken);
    for (const int32_t jobs : {1, 8}) {
        state.Jobs = jobs;
        try {
            WriteStegoMessage(state, progress, "1011011011");
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            // With eight workers d.c may fail before b.c does, but the error reported must be that
            // of b.c, which comes first in the list.
            EXPECT_EQ(e.path(), (destination.path() / "0000_b.c").string());
        }
        // a.c's copy is complete; no later file's copy is there, and nothing half made.
        EXPECT_EQ(Written(), (std::vector<std::string>{"0000_a.c", "0000_b.c", "0000_d.c"}));
        // "10": rank 2 of a, b, c.
        EXPECT_EQ(WrittenBytes("0000_a.c"),
                  "void f(void)\r\n{\r\n    \r\n    \r\n    \r\nlong b;\r\nint a;\r\nchar c;\r\n}\r\n");
        // The next round must make this copy anew, not find the one from this round.
        std::filesystem::remove(destination.path() / "0000_a.c");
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
    // The number is padded to four digits but not cut: 10 gives 000A, 0x12345 keeps all five. Only
    // the file name of the source is used, and a folder that ends in a slash gets no second one.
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
