/*
 * Checks that a digest of source files stays the same when a message reorders their groups, and
 * changes when their words, signs or file order change. The tests write bits into copies in
 * temporary folders, then compare the canonical text of each file and the digest of the whole list
 * with those of the sources. One test fixes the digest of a known text, and the last writes a
 * framed message over several passes and compares the copies with the digest of the surveyed
 * cover.
 */
#include "pipeline/CoverDigest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "pipeline/Covers.h"
#include "pipeline/FramedMessage.h"
#include "platform/FileServices.h"
#include "support/TempDir.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::CapacityOf;
using testing::DigestOf;
using testing::FakePlatform;
using testing::FakeProgressBar;
using testing::FilesOf;
using testing::RandomBits;
using testing::SampleFolders;
using testing::TempDir;
using testing::WriteBits;

const std::string kThreeDecls = "void f(void)\n{\n    int a;\n    long b;\n    char c;\n}\n";
// Capacity 5 bits: four declarations have 24 orders and give 4, the two assignments give 1.
const std::string kFourDecls =
    "int g(int n)\n{\n    int w;\n    int x;\n    int y;\n    int z;\n    w = n;\n    x = 2;\n    return w;\n}\n";

// Messages that leave every kind of order behind: none, all ones, random.
std::vector<std::string> MessagesFor(int64_t capacity, std::mt19937& random) {
    const auto bits = static_cast<size_t>(capacity);
    return {"", std::string(bits, '1'), RandomBits(random, bits), RandomBits(random, bits / 2)};
}

// Every copy reads, in canonical order, as its source does; a file that a
// write does not copy has no canonical text.
void ExpectCanonicalAsSources(const std::vector<std::string>& sources, const fs::path& copies) {
    for (const std::string& source : sources) {
        const CanonicalFile original = CanonicalCopy(source, CarrierKind::Basic);
        const fs::path copy = copies / ("0000_" + fs::path(source).filename().string());
        // A missing copy ends this helper only; the calling test goes on.
        ASSERT_EQ(fs::exists(copy), original.text.has_value()) << copy;
        if (!original.text) continue;
        const CanonicalFile rewritten = CanonicalCopy(copy.string(), CarrierKind::Basic);
        EXPECT_EQ(rewritten.text, original.text) << copy;
        EXPECT_EQ(rewritten.bits, original.bits) << copy;
    }
}

// Twenty-three declarations, two groups, and a definition among the second's
// items.
std::string ManyLocals() {
    std::string text = "void h(void)\n{\n";
    // v100 to v122: a group takes at most 21, which have 21! orders and give 65 bits; the two left
    // over form a group of their own, which gives 1.
    for (int i = 0; i < 23; ++i) text += "    int v" + std::to_string(100 + i) + ";\n";
    return text + "    struct item {\n        int id;\n    };\n    int w1;\n    int w0;\n    w0 = 2;\n}\n";
}

// Comments among the items of groups, which a write moves; a directive and a
// local definition, which end a group.
const std::string kCommented =
    "int f(int n)\n{\n    int c; /* about c */\n    int b;\n    int a;\n    a = n; /* one */\n    b = 2;\n"
    "#pragma pack()\n    c = 3;\n    // last\n    return a + b + c;\n}\n"
    "void g(char *s)\n{\n    long y;\n    // between\n    long x;\n    x = 1;\n    y = 'q';\n    s = \"a /* b\";\n}\n";

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Reading the bytes as unsigned keeps the index in range for values of 128 and more: 0x91
    // gives 9 and 1.
    for (unsigned char byte : bytes) hex += std::string{kDigits[byte >> 4], kDigits[byte & 15]};
    return hex;
}

// The test vector of docs/message-format.md.
TEST(CoverDigest, OfOneFileIsTheDescribedHashOfItsCoverText) {
    const TempDir dir;
    const std::string file = dir.Write("a.c", "void f(void)\n{\n    int b; /* z */\n    int a;\n}\n");
    EXPECT_EQ(CanonicalCopy(file, CarrierKind::Basic).text, "voidf(void)\n**//;;abiinnttz{}");
    EXPECT_EQ(Hex(DigestOf({file})), "9177a7de3a4b3c74d04c6efa51969aa3e6af8cfeef9f3a04cf9fc1d99810b320");
}

TEST(CoverDigest, CopiesAndCopiesOfCopiesHaveTheDigestOfTheirSources) {
    // The fixed seed gives the same messages in each run.
    std::mt19937 random(7);
    const TempDir commented;
    // Four groups, none given up; the directive keeps "c = 3;" out of its group.
    ASSERT_EQ(CapacityOf({commented.Write("commented.c", kCommented)}), 5);
    // The structure's definition ends a group: two groups of two after the full one.
    ASSERT_EQ(CapacityOf({commented.Write("locals.c", ManyLocals())}), 65 + 1 + 1);
    std::vector<std::string> folders = SampleFolders();
    folders.push_back(commented.path().string());
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        const std::vector<std::string> sources = FilesOf(folder);
        const std::string digest = DigestOf(sources);
        for (const std::string& message : MessagesFor(CapacityOf(sources), random)) {
            const TempDir copies;
            WriteBits(folder, copies.path(), message);
            ExpectCanonicalAsSources(sources, copies.path());
            EXPECT_EQ(DigestOf(FilesOf(copies.path())), digest) << message;

            const TempDir again;
            // The copies now serve as sources and take another random message of the same length;
            // the digest must not depend on how often a file was rewritten.
            WriteBits(copies.path(), again.path(), RandomBits(random, message.size()));
            EXPECT_EQ(DigestOf(FilesOf(again.path())), digest) << message;
        }
    }
}

TEST(CoverDigest, TellsSourcesApartByTheWordsAndSignsOfTheFilesAWriteCopies) {
    const TempDir dir;
    const auto variant = [&](const char* name, const std::string& text) { return dir.Write(name, text); };
    // Unlike kThreeDecls, this text has a comment, so that a case can change just that.
    const std::string threeDecls = "void f(void)\n{\n    int a; /* first */\n    long b;\n    char c;\n}\n";
    const std::string a = variant("a.c", threeDecls);
    const std::string b = variant("b.c", kFourDecls);
    const std::string base = DigestOf({a, b});
    // same tells whether the digest must equal that of a.c and b.c in this order.
    struct Case {
        const char* change;
        std::vector<std::string> files;
        bool same;
    };
    // Blanks, tabs, line ends and a file skipped for its conditional directive make no difference.
    // Joining both functions in one file does, though the functions are the same.
    const Case cases[] = {
        {"indented and with other line ends",
         {variant("spaced.c", "void  f(void)\r\n{\r\n\tint a;\t/* first */ long b;\r\n\tchar c;\r\n}"), b}, true},
        {"a file that a write skips besides", {a, variant("cond.c", "#ifdef X\n#endif\n" + kThreeDecls), b}, true},
        {"a declaration renamed", {variant("renamed.c", "void f(void)\n{\n    int a; /* first */\n    long d;\n    char c;\n}\n"), b},
         false},
        {"a comment changed", {variant("comment.c", "void f(void)\n{\n    int a; /* second */\n    long b;\n    char c;\n}\n"), b},
         false},
        {"a file left out", {a}, false},
        {"the files in the other order", {b, a}, false},
        {"the two files as one", {variant("joined.c", threeDecls + kFourDecls)}, false},
        {"as one, in the other order", {variant("swapped.c", kFourDecls + threeDecls)}, false},
        {"the same file twice", {a, b, b}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DigestOf(c.files) == base, c.same) << c.change;
    // Inside a file the order of the functions counts too.
    EXPECT_NE(DigestOf({dir.path() / "joined.c"}), DigestOf({dir.path() / "swapped.c"}));
    // The digest is raw bytes, 32 of them; as hex digits it takes 64.
    EXPECT_EQ(base.size(), 32u);
}

TEST(CoverDigest, PassesDigestAsTheFolderOfTheirCopiesInPassOrder) {
    const TempDir dir;
    std::vector<std::string> folders;
    for (const std::string pass : {"one", "two", "three"}) {
        dir.Write(pass + "/a.c", kFourDecls);
        // Five declarations have 120 orders and give 6 bits; with the 5 of a.c a pass holds 11,
        // three passes 33.
        dir.Write(pass + "/" + pass + ".c", "int " + pass + "(void)\n{\n    int d;\n    int e;\n    int f;\n    int g;\n    int h;\n}\n");
        folders.push_back((dir.path() / pass).string());
    }
    // A last pass that carries no bits: a write never reaches it.
    dir.Write("empty/e.c", "int e;\n");
    folders.push_back((dir.path() / "empty").string());

    FakePlatform ui;
    ui.destination = (dir.path() / "out").string();
    fs::create_directory(ui.destination);
    FramedCover cover;
    for (const std::string& folder : folders) cover.AddPass(FilesOf(folder), 2, CarrierKind::Basic, ui);
    // Four passes were added, but the last holds no bits and is not counted.
    EXPECT_EQ(cover.PassesUsed(), 3u);
    EXPECT_EQ(cover.CapacityBits(), 3 * (4 + 1 + 6));
    // The first folder is selected directly below, so answers and choosers are queued from the
    // second on. Each chooser keeps its own copy of the folder name, as it runs after this loop
    // has ended.
    for (size_t pass = 1; pass < folders.size(); ++pass)
        ui.answers.push_back(true), ui.choosers.push_back([folder = folders[pass]](ProcessingState& state) {
            SelectSourcePath(state, folder);
        });

    ProcessingState state(ui);
    state.Jobs = 2;
    SelectSourcePath(state, folders.front());
    FakeProgressBar progress;
    const std::string password = "three passes";
    WriteFramedMessage(state, progress, "", cover, &password);

    // Even an empty text leaves copies from all three passes.
    EXPECT_EQ(testing::ListFiles(ui.destination),
              (std::vector<std::string>{"0000_a.c", "0000_one.c", "0001_a.c", "0001_two.c", "0002_a.c",
                                        "0002_three.c"}));
    // The pass number leads each copy's name, so sorting by name gives the order in which the
    // passes were added to the cover.
    EXPECT_EQ(DigestOf(FilesOf(ui.destination)), cover.Digest());
    ProcessingState reader(ui);
    SelectSourcePath(reader, ui.destination);
    EXPECT_EQ(ReadFramedMessage(reader, progress, &password), "");
}

}  // namespace
}  // namespace tessel
