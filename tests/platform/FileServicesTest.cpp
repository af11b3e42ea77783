/*
 * Checks the file helpers against a real temporary folder: strict number parsing, whole-file reads
 * and writes, creation without replacement, staged replacement and file identity. Two ways of
 * reporting trouble run through the cases. Ordinary outcomes, such as a name already taken or a
 * path that is no regular file, come back as false or an empty optional, while other failures
 * throw IoError with the path the caller gave. StagedFile needs its steps in order: construct with
 * the new bytes, then Commit, or else the target keeps its old content when the object goes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

#include "platform/Errors.h"
#include "platform/FileServices.h"
#include "support/TempDir.h"
#include "platform/StagedFile.h"

namespace tessel {
namespace {

using testing::ListFiles;
using testing::TempDir;

TEST(StrToInt, AcceptsSignedDecimalsAndRejectsEverythingElse) {
    EXPECT_EQ(StrToInt("0"), 0);
    EXPECT_EQ(StrToInt("61"), 61);
    EXPECT_EQ(StrToInt("-1"), -1);
    EXPECT_EQ(StrToInt("+7"), 7);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    // The whole text must be a number, so blanks, a bare sign and a hex prefix all fail.
    // 2147483648 is one above the largest 32-bit value, and the twenty nines exceed 64 bits too,
    // so a wider intermediate type must not wrap unnoticed.
    for (const char* bad : {"", "-", "12a", " 1", "1 ", "2147483648", "0x10", "99999999999999999999"}) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

// An existing file gives false and keeps its bytes; a folder that does not exist is an error and
// throws.
TEST(FileServices, WriteNewFileNeverReplacesAFile) {
    TempDir dir;
    const std::string file = (dir.path() / "new.c").string();
    EXPECT_TRUE(WriteNewFile(file, "first"));
    EXPECT_FALSE(WriteNewFile(file, "second"));
    EXPECT_EQ(ReadFileBytes(file), "first");
    EXPECT_THROW(WriteNewFile((dir.path() / "missing" / "x.c").string(), "x"), IoError);
}

TEST(FileServices, ReadRegularFileTakesOnlyRegularFiles) {
    TempDir dir;
    // The explicit length of 6 keeps the zero byte and what follows it; without it the string
    // would end after "int".
    const std::string file = dir.Write("a.c", std::string("int\0a;", 6));
    EXPECT_EQ(ReadRegularFile(file, 100), std::string("int\0a;", 6));
    EXPECT_EQ(ReadRegularFile((dir.path() / "missing.c").string(), 100), std::nullopt);
    EXPECT_EQ(ReadRegularFile(dir.path().string(), 100), std::nullopt);
    // Opening a fifo for reading normally blocks until a writer comes, so a plain open would hang
    // the test here.
    const std::string fifo = (dir.path() / "pipe.c").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadRegularFile(fifo, 100), std::nullopt);  // and does not wait for a writer
    try {
        // The file has 6 bytes, one above this limit; it is refused with an error rather than cut
        // short.
        ReadRegularFile(file, 5);
        FAIL() << "no error for a file above the limit";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), file);
        EXPECT_EQ(e.systemText(), "File too large");
    }
}

TEST(StagedFile, IsInPlaceOnlyOnceCommittedAndGoneOtherwise) {
    TempDir dir;
    const std::string target = dir.Write("copy.c", "old");
    {
        StagedFile staged(target, "new");
        EXPECT_EQ(ReadFileBytes(target), "old");
        // The target and its staged copy lie side by side in one folder until Commit.
        EXPECT_EQ(ListFiles(dir.path()).size(), 2u);
        staged.Commit();
    }
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"copy.c"});
    {
        StagedFile abandoned(target, "never");
        // Ownership passes to the second object; both are destroyed uncommitted, and the staged
        // copy must be gone afterwards.
        StagedFile moved = std::move(abandoned);
    }
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"copy.c"});
}

TEST(StagedFile, FailuresNameTheTargetAndLeaveNothing) {
    TempDir dir;
    const std::string missingFolder = (dir.path() / "none" / "copy.c").string();
    try {
        StagedFile staged(missingFolder, "x");
        FAIL() << "staged into a missing folder";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), missingFolder);
    }
    // A folder where the copy should go: staging works, putting it in place does not.
    std::filesystem::create_directory(dir.path() / "taken.c");
    const std::string taken = (dir.path() / "taken.c").string();
    try {
        StagedFile staged(taken, "x");
        // Staging beside the folder succeeds, so the error arises only here and must still name
        // the target, not the staged copy.
        staged.Commit();
        FAIL() << "a folder was replaced";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), taken);
        EXPECT_FALSE(e.systemText().empty());
    }
    EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"taken.c"});
}

TEST(FileServices, ReadsWritesAndReportsFailuresWithThePath) {
    TempDir dir;
    const std::string file = (dir.path() / "a.bin").string();
    WriteFileBytes(file, "stale content");
    // Six bytes over a longer text: the old tail must vanish, and the zero byte and CR LF must
    // survive unchanged.
    WriteFileBytes(file, std::string("ab\0c\r\n", 6));
    EXPECT_EQ(ReadFileBytes(file), std::string("ab\0c\r\n", 6));
    const std::string missing = (dir.path() / "none" / "x").string();
    try {
        ReadFileBytes(missing);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), missing);
        EXPECT_FALSE(e.systemText().empty());
    }
    EXPECT_THROW(WriteFileBytes(missing, "x"), IoError);
}

TEST(FileServices, FileIdentityTellsTheSameFileByAnyPath) {
    TempDir dir;
    const std::string file = dir.Write("a.c", "x");
    const std::string other = dir.Write("b.c", "x");
    // A hard link is a second name for the same file, while b.c has equal bytes but is a file of
    // its own, so identity cannot rest on path text or content.
    std::filesystem::create_hard_link(file, dir.path() / "link.c");
    ASSERT_TRUE(FileIdentity(file));
    EXPECT_EQ(FileIdentity(file), FileIdentity((dir.path() / "." / "link.c").string()));
    EXPECT_NE(FileIdentity(file), FileIdentity(other));
    EXPECT_FALSE(FileIdentity((dir.path() / "missing.c").string()));
}

}  // namespace
}  // namespace tessel
