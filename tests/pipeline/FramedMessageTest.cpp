#include "pipeline/FramedMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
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
void WriteFramed(Written& written, const fs::path& folder, const std::string& bytes, const std::string* password,
                 CarrierKind carrier = CarrierKind::Basic) {
    written.ui.destination = written.out.path().string();
    ProcessingState state(written.ui);
    state.FileList = FilesOf(folder);
    state.Carrier = carrier;
    FramedCover cover;
    cover.AddPass(state.FileList, 4, carrier, written.ui);
    WriteFramedMessage(state, written.progress, bytes, cover, password);
}

struct Found {
    std::optional<std::string> message;
    std::vector<std::string> progress;
};

Found ReadFramed(const fs::path& folder, const std::string* password, CarrierKind carrier) {
    FakePlatform ui;
    ProcessingState state(ui);
    state.FileList = FilesOf(folder);
    state.Carrier = carrier;
    FakeProgressBar progress;
    Found found{ReadFramedMessage(state, progress, password), progress.events};
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    return found;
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
    // A read that finds nothing with the carrier asked for tries the other.
    const std::vector<std::string> once = {"show", "hide"};
    const std::vector<std::string> twice = {"show", "hide", "show", "hide"};
    for (const Case& c : {Case{&password, "hi"}, Case{&wrong, std::nullopt}, Case{nullptr, std::nullopt}}) {
        const Found found = ReadFramed(written.out.path(), c.password, CarrierKind::Basic);
        EXPECT_EQ(found.message, c.found);
        EXPECT_EQ(found.progress, c.found ? once : twice);
    }
}

// Declarations for the basic carrier, loops that only the wide one reads: the
// two carriers see different bits in the same copy.
void WriteBothKinds(const TempDir& dir, int files) {
    for (int i = 0; i < files; ++i)
        dir.Write("mixed/m" + std::to_string(10 + i) + ".c",
                  "int f" + std::to_string(i) +
                      "(int n)\n{\n    int a;\n    int b;\n    int c;\n    int d;\n    int e;\n"
                      "    a = 0;\n    for (b = 0; b < n; b++) a += b;\n    for (c = n; c > 0; c--) a -= c;\n"
                      "    d = a;\n    e = d;\n    return e;\n}\n");
}

// The frame's check tells the carrier that wrote a message from the other, so
// a read finds it whichever carrier it starts with; the key follows the
// carrier, whose cover digest salts it.
TEST(FramedMessage, AReadFindsTheMessageWhicheverCarrierWroteIt) {
    const TempDir dir;
    WriteBothKinds(dir, 20);
    const std::string password = "either";
    const CarrierKind carriers[] = {CarrierKind::Basic, CarrierKind::Wide};
    for (const CarrierKind writer : carriers)
        for (const std::string* key : {static_cast<const std::string*>(nullptr), &password}) {
            Written written;
            WriteFramed(written, dir.path() / "mixed", "both ways", key, writer);
            for (const CarrierKind reader : carriers) {
                SCOPED_TRACE(std::to_string(writer == CarrierKind::Wide) + std::to_string(reader == CarrierKind::Wide) +
                             (key ? " password" : ""));
                const Found found = ReadFramed(written.out.path(), key, reader);
                EXPECT_EQ(found.message, "both ways");
                // The carrier asked for is read first: a second read means it was the other.
                EXPECT_EQ(found.progress.size(), reader == writer ? 2u : 4u);
            }
        }
}

// The carriers see different bits here, or the test above would prove nothing.
TEST(FramedMessage, TheMixedCoverReadsDifferentlyWithEachCarrier) {
    const TempDir dir;
    WriteBothKinds(dir, 20);
    Written written;
    WriteFramed(written, dir.path() / "mixed", "both ways", nullptr, CarrierKind::Wide);
    const std::vector<std::string> copies = FilesOf(written.out.path());
    std::string basicBits;
    std::string wideBits;
    for (const std::string& copy : copies) {
        auto basic = std::make_unique<FileState>();  // its tables are large for a stack
        basicBits += RunSingleFile(*basic, kOpRead, copy).Bits;
        auto wide = std::make_unique<FileState>();
        wide->Carrier = CarrierKind::Wide;
        wideBits += RunSingleFile(*wide, kOpRead, copy).Bits;
    }
    EXPECT_GT(wideBits.size(), basicBits.size());
    EXPECT_NE(wideBits.substr(0, basicBits.size()), basicBits);
    EXPECT_EQ(DecodeMessage(wideBits, nullptr), "both ways");
    EXPECT_EQ(DecodeMessage(basicBits, nullptr), std::nullopt);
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
