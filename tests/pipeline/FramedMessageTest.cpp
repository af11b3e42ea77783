#include "pipeline/FramedMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "message/Message.h"
#include "pipeline/Covers.h"
#include "pipeline/FilePipeline.h"
#include "support/TempDir.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::FakeProgressBar;
using testing::FilesOf;
using testing::ListFiles;
using testing::TempDir;

// A folder of files with one function each, whose head holds 3 to 5 plain
// declarations in a random order; names from a fixed seed.
std::map<int, int> WriteDeclarationGroups(const TempDir& dir, int files) {
    std::mt19937 random(2024);
    std::map<int, int> sizes;
    for (int i = 0; i < files; ++i) {
        const int count = 3 + static_cast<int>(random() % 3);
        std::vector<std::string> names;
        for (int k = 0; k < count; ++k) names.push_back("v" + std::to_string(k));
        std::shuffle(names.begin(), names.end(), random);
        std::string text = "int f" + std::to_string(i) + "(void)\n{\n";
        for (const std::string& name : names) text += "    int " + name + ";\n";
        const std::string number = std::to_string(1000 + i).substr(1);  // list order is file order
        dir.Write("groups/g" + number + ".c", text + "    return 0;\n}\n");
        ++sizes[count];
    }
    return sizes;
}

struct Written {
    FakePlatform ui;
    FakeProgressBar progress;
    TempDir out;
};

// Writes bytes framed over the one pass at folder.
void WriteFramed(Written& written, const fs::path& folder, const std::string& bytes, const std::string* password) {
    written.ui.destination = written.out.path().string();
    ProcessingState state(written.ui);
    state.FileList = FilesOf(folder);
    FramedCover cover;
    cover.AddPass(state.FileList, 4, CarrierKind::Basic, written.ui);
    WriteFramedMessage(state, written.progress, bytes, cover, password);
}

TEST(FramedMessage, AMessageThatDoesNotFitIsRefusedBeforeAnythingIsWritten) {
    const TempDir dir;
    dir.Write("src/a.c", "void f(void)\n{\n    int a;\n    int b;\n    int c;\n    int d;\n    int e;\n}\n");
    const std::string password = "pw";
    for (const std::string* key : {static_cast<const std::string*>(nullptr), &password}) {
        Written written;
        try {
            WriteFramed(written, dir.path() / "src", "x", key);
            ADD_FAILURE() << "written";
        } catch (const MessageTooLong& tooLong) {
            EXPECT_STREQ(tooLong.what(), "The message needs 35 bits; the sources hold 6.");
        }
        EXPECT_EQ(ListFiles(written.out.path()), std::vector<std::string>{});
        EXPECT_EQ(written.ui.messages, std::vector<std::string>{});
        EXPECT_EQ(written.progress.events, std::vector<std::string>{});
    }
}

TEST(FramedMessage, AReadShowsNoMessageOfBitsAndFindsOnlyWhatItsPasswordOpens) {
    const TempDir dir;
    WriteDeclarationGroups(dir, 12);
    const std::string password = "right";
    const std::string wrong = "wrong";
    Written written;
    WriteFramed(written, dir.path() / "groups", "hi", &password);
    EXPECT_EQ(written.ui.messages, std::vector<std::string>{"Message was completely written."});

    struct Case {
        const std::string* password;
        std::optional<std::string> found;
    };
    for (const Case& c : {Case{&password, "hi"}, Case{&wrong, std::nullopt}, Case{nullptr, std::nullopt}}) {
        FakePlatform ui;
        ProcessingState state(ui);
        state.FileList = FilesOf(written.out.path());
        FakeProgressBar progress;
        EXPECT_EQ(ReadFramedMessage(state, progress, c.password), c.found);
        EXPECT_EQ(ui.messages, std::vector<std::string>{});
        EXPECT_EQ(progress.events, (std::vector<std::string>{"show", "hide"}));
    }
}

TEST(FramedMessage, TextCapacityIsTheLongestMessageWithItsFrame) {
    const std::pair<int64_t, std::string> cases[] = {
        {0, "Text capacity=none (a message needs at least 27 bits)"},
        {26, "Text capacity=none (a message needs at least 27 bits)"},
        {27, "Text capacity=0 bytes"},
        {34, "Text capacity=0 bytes"},
        {35, "Text capacity=1 bytes"},
        {159, "Text capacity=15 bytes"},
        {160, "Text capacity=16 bytes"},
        {600, "Text capacity=71 bytes"},
    };
    for (const auto& [bits, line] : cases) EXPECT_EQ(TextCapacityLine(bits), line) << bits;
}

// How many groups of each size that follow the frame keep their canonical
// order, which reads as all zero bits; the copies are read one by one.
std::map<int, std::pair<int, int>> CanonicalAfterFrame(const fs::path& copies, size_t frameBits) {
    std::map<int, std::pair<int, int>> seen;  // bits of the group: (canonical, all)
    size_t position = 0;
    for (const std::string& copy : FilesOf(copies)) {
        FileState file;
        const SingleFileResult read = RunSingleFile(file, kOpRead, copy);
        if (position >= frameBits) {
            auto& [canonical, all] = seen[read.TotalBits];
            canonical += read.Bits.find('1') == std::string::npos;
            ++all;
        }
        position += read.Bits.size();
    }
    return seen;
}

// A group of n declarations carries b = floor(log2 n!) bits and its canonical
// order stands for b zero bits, so under filler that looks random it keeps
// that order once in 2^b (1/4, 1/16 and 1/64 for 3, 4 and 5 items; the
// other orders of its n! are never written).
TEST(FramedMessage, GroupsAfterTheFrameKeepTheirCanonicalOrderAsOftenAsChance) {
    const TempDir dir;
    const std::map<int, int> sizes = WriteDeclarationGroups(dir, 200);
    ASSERT_EQ(sizes.size(), 3u);
    const std::string password = "filler";
    for (const std::string* key : {static_cast<const std::string*>(nullptr), &password}) {
        Written written;
        WriteFramed(written, dir.path() / "groups", "x", key);
        const auto seen = CanonicalAfterFrame(written.out.path(), FramedBits(1));
        ASSERT_EQ(seen.size(), 3u);
        for (const auto& [bits, counts] : seen) {
            const auto [canonical, all] = counts;
            const double chance = std::ldexp(1.0, -bits);
            // Five standard deviations and two groups: a random filler passes
            // all but once in millions of runs; zeros fail at once.
            const double bound = 5 * std::sqrt(all * chance * (1 - chance)) + 2;
            EXPECT_NEAR(canonical, all * chance, bound) << bits << "-bit groups" << (key ? ", password" : "");
            EXPECT_GE(all, 40);
        }
    }
}

}  // namespace
}  // namespace tessel
