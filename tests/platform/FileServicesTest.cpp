#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "pipeline/TempFiles.h"
#include "platform/Errors.h"
#include "platform/FileServices.h"
#include "support/TempDir.h"
#include "support/ScopedTmpdir.h"

namespace tessel {
namespace {

using testing::ScopedTmpdir;
using testing::TempDir;

TEST(StrToInt, AcceptsSignedDecimalsAndRejectsEverythingElse) {
    EXPECT_EQ(StrToInt("0"), 0);
    EXPECT_EQ(StrToInt("61"), 61);
    EXPECT_EQ(StrToInt("-1"), -1);
    EXPECT_EQ(StrToInt("+7"), 7);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    for (const char* bad : {"", "-", "12a", " 1", "1 ", "2147483648", "0x10", "99999999999999999999"}) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

TEST(MakeTempFileName, CreatesUniqueEmptyFilesInTmpdir) {
    TempDir dir;
    ScopedTmpdir tmpdir(dir.path().string());
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) {
        const std::string name = MakeTempFileName();
        EXPECT_EQ(std::filesystem::path(name).parent_path(), dir.path());
        EXPECT_TRUE(FileExists(name));
        EXPECT_EQ(FileSize(name), 0);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 50u);
}

TEST(MakeTempFileName, FailureCarriesTheSystemText) {
    TempDir dir;
    ScopedTmpdir tmpdir((dir.path() / "missing").string());
    try {
        MakeTempFileName();
        FAIL() << "no error for a missing temporary folder";
    } catch (const IoError& e) {
        EXPECT_FALSE(e.systemText().empty());
    }
}

TEST(FileServices, ReadsWritesAppendsAndReportsFailuresWithThePath) {
    TempDir dir;
    const std::string file = (dir.path() / "a.bin").string();
    WriteFileBytes(file, std::string("ab\0c", 4));
    AppendFileBytes(file, "\r\n");
    EXPECT_EQ(ReadFileBytes(file), std::string("ab\0c\r\n", 6));
    EXPECT_EQ(ReadFileRange(file, 2, 10), std::string("\0c\r\n", 4));
    EXPECT_FALSE(FileExists(dir.path().string()));
    const std::string missing = (dir.path() / "none" / "x").string();
    try {
        ReadFileBytes(missing);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), missing);
        EXPECT_FALSE(e.systemText().empty());
    }
    EXPECT_THROW(AppendFileBytes(missing, "x"), IoError);
    std::string error;
    EXPECT_FALSE(CopyFileOver(file, missing, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tessel
