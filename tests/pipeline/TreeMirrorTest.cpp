// A project tree: its sources in order of their relative paths, its mirror,
// and the refusals and errors that leave no mirror behind.
#include "pipeline/TreeMirror.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pipeline/Drivers.h"
#include "pipeline/SourceTree.h"
#include "platform/Errors.h"
#include "platform/FileServices.h"
#include "support/FakePlatform.h"
#include "support/ScopedTmpdir.h"
#include "support/TempDir.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::FakeProgressBar;
using testing::FakeResultField;
using testing::ListFiles;
using testing::ScopedTmpdir;
using testing::TempDir;

// Four plain declarations in a row give the carriers something to work with; the capacity of 12
// bits that the refusal test relies on comes from all the sources SetUp writes, so a change to
// this text or to kHeader changes that number.
const std::string kFourDecls =
    "int g(int n)\n{\n    int w;\n    int x;\n    int y;\n    int z;\n    return n;\n}\n";
const std::string kHeader =
    "static inline int h(int n)\n{\n    int p;\n    int q;\n    p = n;\n    q = 2;\n    return p + q;\n}\n";
// The byte 0xff occurs in no valid UTF-8 text, so this name gets through listing, reading and
// mirroring only if paths are handled as raw bytes.
const std::string kNonUtf8Name = "na\xff" "me.c";

// What a path holds, as a mirror must repeat it: kind, permission bits,
// and the bytes of a file or the target of a link.
struct Held {
    std::string kind;
    // Stays none for a link, whose bits are not compared.
    fs::perms permissions = fs::perms::none;
    std::string content;
    // Memberwise equality lets whole maps of entries be compared in one expectation.
    bool operator==(const Held&) const = default;
};

// Builds a snapshot through ListTree, so it knows just what the walk reports: a folder the walk
// leaves out is absent here too. Keys are relative paths, which makes snapshots of the tree and of
// its mirror comparable.
std::map<std::string, Held> Contents(const fs::path& root) {
    std::map<std::string, Held> held;
    for (const TreeEntry& entry : ListTree(root.string()).entries) {
        const fs::path path = root / entry.relative;
        Held& item = held[entry.relative];
        item.permissions = entry.permissions;
        switch (entry.kind) {
            case TreeEntry::Kind::Folder: item.kind = "folder"; break;
            case TreeEntry::Kind::File: item.kind = "file", item.content = ReadFileBytes(path.string()); break;
            case TreeEntry::Kind::Link:
                // read_symlink takes the target's text without following it, so a link to itself
                // can be recorded as well. The permissions copied above are cleared again for
                // links.
                item.kind = "link", item.content = fs::read_symlink(path).string(), item.permissions = {};
                break;
            case TreeEntry::Kind::Special: item.kind = "special"; break;
        }
    }
    return held;
}

class TreeMirrorTest : public ::testing::Test {
protected:
    // Lays out one tree with every kind of entry: sources with upper and lower case extensions,
    // plain files, version control folders, an empty folder, links and a fifo.
    void SetUp() override {
        Put("Makefile", "all:\n", fs::perms(0640));
        Put("tool.sh", "#!/bin/sh\n", fs::perms(0755));
        Put("main.c", kFourDecls);
        Put("README.txt", "notes\n");
        Put("lib/util.h", kHeader);
        Put("lib/deep/conf.c", "#ifdef WIDE\n#endif\n" + kFourDecls);
        Put("lib/deep/Calc.CPP", kFourDecls);
        Put(kNonUtf8Name, kHeader);
        Put(".git/HEAD", "ref\n");
        Put("lib/.svn/entries", "1\n");
        fs::create_directories(root() / "empty");
        // The target is relative to the tree, so an exact copy in the mirror points at the
        // mirror's own lib/util.h.
        fs::create_symlink("lib/util.h", root() / "link.c");
        // A link to itself: whatever tries to follow it gets an error instead of an entry.
        fs::create_symlink("loop", root() / "loop");
        // A fatal failure in SetUp keeps the test body from running on an incomplete tree.
        ASSERT_EQ(::mkfifo((root() / "fifo").c_str(), 0644), 0);
    }
    // Every temporary file of an operation lands here; none may outlive it.
    void TearDown() override { EXPECT_EQ(ListFiles(tmp.path()), std::vector<std::string>{}); }

    void Put(const std::string& relative, const std::string& bytes, fs::perms permissions = fs::perms(0644)) {
        work.Write("tree/" + relative, bytes);
        // Setting the bits explicitly makes them independent of the process's umask, which would
        // otherwise trim them at creation.
        fs::permissions(root() / relative, permissions);
    }
    fs::path root() const { return work.path() / "tree"; }
    // SetUp does not create this folder; a test that needs it beforehand makes it itself.
    fs::path dest() const { return work.path() / "mirror"; }

    void Write(const std::string& message, ProgressBar& bar) {
        WriteStegoTree(state, bar, message, root().string(), dest().string());
    }
    // Reads with a new state and its own platform, so nothing remembered from writing can help and
    // the reader's messages stay out of ui.messages. The result may run on past the message, so
    // callers compare a prefix.
    std::string ReadBack() {
        FakePlatform readerUi;
        ProcessingState reader(readerUi);
        SelectSourceTree(reader, dest().string());
        FakeProgressBar bar;
        FakeResultField result;
        ReadStegoMessage(reader, bar, result);
        return result.text;
    }
    // The work folder holds the tree and nothing but what is expected.
    void ExpectLeftInWork(const std::vector<std::string>& expected) const {
        // Folder listings come in no fixed order, hence the sort; callers must pass their expected
        // names sorted.
        std::vector<std::string> names = ListFiles(work.path());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, expected);
    }

    TempDir work;
    TempDir tmp;
    // Declared after tmp because it is built from tmp's path; members are destroyed in reverse, so
    // it goes before that folder does.
    ScopedTmpdir tmpdir{tmp.path().string()};
    FakePlatform ui;
    ProcessingState state{ui};
};

// Letter case is ignored and the whole path is compared byte by byte: '.' sorts before '/', and
// '/' before letters. So a.c precedes A/y.cc, and a/z.cxx precedes ab.c. The name c.txt drops out
// because of its extension.
TEST_F(TreeMirrorTest, SourcesAreTakenInOrderOfTheirWholeRelativePaths) {
    for (const char* name : {"ab.c", "A/y.cc", "a.c", "B.HPP", "a/z.cxx", "b.hh", "a.hxx", "c.txt"})
        Put(std::string("order/") + name, "");
    const std::vector<std::string> expected = {"a.c", "a.hxx", "A/y.cc", "a/z.cxx", "ab.c", "b.hh", "B.HPP"};
    EXPECT_EQ(TreeSources(ListTree((root() / "order").string())), expected);
}

TEST_F(TreeMirrorTest, MirrorHoldsEveryEntryWithItsNamePermissionsAndBytes) {
    // Serves twice: as the model for the mirror, and at the end as proof that the original tree
    // was left untouched.
    const std::map<std::string, Held> before = Contents(root());
    FakeProgressBar bar;
    Write("101", bar);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Not mirrored, not a file: fifo", "Message was completely written."}));

    std::map<std::string, Held> expected = before;
    // The walk lists the fifo as special, but the write only reports it, so it must not be
    // expected in the mirror.
    expected.erase("fifo");
    for (const char* skipped : {".git", ".git/HEAD", "lib/.svn", "lib/.svn/entries"})
        EXPECT_EQ(expected.count(skipped), 0u) << skipped;  // never listed, never entered
    const std::map<std::string, Held> mirrored = Contents(dest());
    std::vector<std::string> rewritten;
    for (const auto& [relative, held] : expected) {
        // Fatal, because at() below would throw for an absent key.
        ASSERT_EQ(mirrored.count(relative), 1u) << relative;
        const Held& copy = mirrored.at(relative);
        EXPECT_EQ(copy.kind, held.kind) << relative;
        EXPECT_EQ(copy.permissions, held.permissions) << relative;
        // A difference in bytes is collected rather than failed at once, since the file that
        // carries the message has to differ.
        if (copy.content != held.content) rewritten.push_back(relative);
    }
    // With every expected entry found above, equal sizes rule out extra ones.
    EXPECT_EQ(mirrored.size(), expected.size());
    EXPECT_EQ(fs::status(dest()).permissions(), fs::status(root()).permissions());
    // The first source in order carries the three bits; all else is as it was.
    EXPECT_EQ(rewritten, std::vector<std::string>{"lib/deep/Calc.CPP"});
    // The reader is not told the length: the three bits 101 are followed by at least one 0 from
    // room the message did not fill.
    EXPECT_EQ(ReadBack().substr(0, 4), "1010");
    EXPECT_EQ(Contents(root()), before);
    ExpectLeftInWork({"mirror", "tree"});
}

TEST_F(TreeMirrorTest, RefusalsLeaveNothingWritten) {
    fs::create_directories(work.path() / "full");
    work.Write("full/x", "");
    work.Write("file", "");
    const std::vector<std::pair<fs::path, std::string>> refused = {
        {root() / "inside", "The mirror must not lie inside the tree: "},
        {root(), "The mirror must not lie inside the tree: "},
        {work.path() / "full", "Destination is not empty: "},
        {work.path() / "file", "Destination is not a folder: "},
        {work.path() / "no" / "such", "No such folder: "},
    };
    // Only the start is compared; what follows the colon is left open.
    for (const auto& [destination, text] : refused)
        EXPECT_TRUE(MirrorDestinationError(root().string(), destination.string()).starts_with(text)) << destination;
    // A destination that exists but is empty is accepted, which an empty error text signals.
    fs::create_directories(dest());
    EXPECT_EQ(MirrorDestinationError(root().string(), dest().string()), "");

    FakeProgressBar bar;
    // Thirteen bits are one more than the tree holds, so the refusal has to come before any copy:
    // the message position stays 0 and the folder made above stays empty.
    Write(std::string(13, '1'), bar);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"The message needs 13 bits; the tree holds 12."});
    EXPECT_EQ(state.MessagePos, 0u);
    EXPECT_EQ(ListFiles(dest()), std::vector<std::string>{});
    ExpectLeftInWork({"file", "full", "mirror", "tree"});
}

// Fails the bar's Show, which comes after the walk and before any copy.
class ShowHook : public FakeProgressBar {
public:
    explicit ShowHook(std::function<void()> hook) : hook_(std::move(hook)) {}
    // The base class shows the bar first, then the hook changes the disk, so the walk has already
    // listed what now disappears.
    void Show() override {
        FakeProgressBar::Show();
        hook_();
    }

private:
    std::function<void()> hook_;
};

TEST_F(TreeMirrorTest, AFileThatVanishesAfterTheWalkEndsTheWriteWithNoMirror) {
    // One file without a source extension and one source, so that both sorts of file are tried.
    for (const std::string vanishing : {"README.txt", "main.c"}) {
        SCOPED_TRACE(vanishing);
        // Kept so that the file can be put back for the next round; both files had Put's default
        // permissions in SetUp.
        const std::string bytes = ReadFileBytes((root() / vanishing).string());
        ShowHook bar([&] { fs::remove(root() / vanishing); });
        try {
            Write("1", bar);
            ADD_FAILURE() << "no error";
        } catch (const IoError& error) {
            EXPECT_EQ(error.path(), (root() / vanishing).string());
        }
        // Neither a partial mirror nor, by the next check, any working folder beside the tree may
        // remain.
        EXPECT_FALSE(fs::exists(dest()));
        ExpectLeftInWork({"tree"});
        Put(vanishing, bytes);
    }
}

}  // namespace
}  // namespace tessel
