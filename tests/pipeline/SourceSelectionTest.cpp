/*
 * Checks how the list of sources is built and ordered. One path comparison defines the order;
 * adding a file, scanning a folder and choosing a path are then checked through the FileList they
 * leave in the state. Scans add to the list, while a chosen path replaces it.
 */
#include "pipeline/SourceSelection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace tessel {
namespace {

using testing::FakePlatform;
using testing::TempDir;

TEST(PathLessIgnoringCaseTest, FoldsAsciiLettersAndBreaksTiesByBytes) {
    struct Case {
        std::string a;
        std::string b;
        bool less;
    };
    // The underscore (95) sorts before B only if letters fold to lower case (b is 98, B is 66).
    // Byte C3 must compare as unsigned 195 to follow z (122). A.c and a.c fold alike, so the raw
    // bytes decide.
    const Case cases[] = {
        {"/s/a.c", "/s/B.c", true},    {"/s/B.c", "/s/a.c", false},
        {"/s/A.c", "/s/a.c", true},    {"/s/a.c", "/s/A.c", false},
        {"/s/a.c", "/s/a.c", false},   {"/s/a.c", "/s/a.cpp", true},
        {"/s/_.c", "/s/B.c", true},    {"/s/\xC3.c", "/s/z.c", false},
        {"/s/z.c", "/s/\xC3.c", true}, {"", "/", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathLessIgnoringCase(c.a, c.b), c.less) << c.a << " < " << c.b;
    }
}

class SourceSelectionTest : public ::testing::Test {
protected:
    std::string In(const std::string& name) const { return (folder.path() / name).string(); }

    TempDir folder;
    FakePlatform platform;
    ProcessingState state{platform};
};

TEST_F(SourceSelectionTest, AddingKeepsTheListSorted) {
    for (const char* name : {"b.c", "C.c", "a.cpp", "A.c"}) AddToFileList(state, In(name));
    EXPECT_EQ(state.FileList, (std::vector<std::string>{In("A.c"), In("a.cpp"), In("b.c"), In("C.c")}));
}

TEST_F(SourceSelectionTest, ScanListsCAndCppOfTheFolderOnlySorted) {
    for (const char* name : {"b.cpp", "a.c", "Main.C", "util.CPP", "x.h", "y.cc", "z.c.txt", "sub/d.c"})
        folder.Write(name, "");
    // Listed below as well: the name's ending is enough, even for a folder.
    std::filesystem::create_directory(folder.path() / "dir.c");

    ScanSourceFolder(state, folder.path().string());

    EXPECT_EQ(state.FileList, (std::vector<std::string>{In("a.c"), In("b.cpp"), In("dir.c"),
                                                        In("Main.C"), In("util.CPP")}));
}

TEST_F(SourceSelectionTest, ScanAddsToWhatIsListedAndIgnoresAMissingFolder) {
    folder.Write("m.c", "");
    state.FileList = {In("a.c"), In("z.c")};
    ScanSourceFolder(state, folder.path().string());
    // A missing folder neither throws nor clears the list.
    ScanSourceFolder(state, In("no-such-folder"));
    EXPECT_EQ(state.FileList, (std::vector<std::string>{In("a.c"), In("m.c"), In("z.c")}));
}

TEST_F(SourceSelectionTest, ChosenPathReplacesTheList) {
    folder.Write("sub/one.c", "");
    folder.Write("sub/two.cpp", "");
    struct Case {
        std::string path;
        int accepted;
        std::vector<std::string> list;
    };
    // A folder gives 2 and any other path 1, even one that does not exist. The last folder holds
    // only sub, which is not descended into, so its list is empty.
    const Case cases[] = {
        {In("sub"), 2, {In("sub/one.c"), In("sub/two.cpp")}},
        {In("sub/one.c"), 1, {In("sub/one.c")}},
        {In("any name.txt"), 1, {In("any name.txt")}},
        {folder.path().string(), 2, {}},
    };
    for (const Case& c : cases) {
        // Would survive in the result if the choice only added to the list.
        state.FileList = {In("stale.c")};
        SelectSourcePath(state, c.path);
        EXPECT_EQ(state.FileList, c.list) << c.path;
        EXPECT_EQ(state.DialogAccepted, c.accepted) << c.path;
        EXPECT_EQ(state.SelectedPath, c.path);
    }
}

}  // namespace
}  // namespace tessel
