#include "pipeline/TreeHeaders.h"

#include <gtest/gtest.h>

#include <string>

#include "support/SourceRun.h"
#include "support/TempDir.h"

namespace tessel {
namespace {

using testing::SourceRun;
using testing::TempDir;

const std::string kTypes = "typedef unsigned long word;\n#include \"shapes.h\"\n";
const std::string kShapes = "typedef struct box { int v; } box;\n";
// Both need the headers' types: two pointers of a type the file does not
// declare, and an increment of a typedef'd integer.
const std::string kMain =
    "#include \"lib/types.h\"\nint f(word n) {\n  box *p;\n  box *q;\n  n++;\n  return (int)n;\n}\n";

struct CarrierCase {
    CarrierKind carrier;
    int32_t withHeaders;
    int32_t without;
};

// A source knows the types of the headers it includes, and of the headers
// they include; a header it does not include teaches it nothing.
TEST(TreeHeaders, ASourceKnowsTheTypesOfTheHeadersItReaches) {
    TempDir tree;
    const std::string types = tree.Write("lib/types.h", kTypes);
    const std::string shapes = tree.Write("lib/shapes.h", kShapes);
    const std::string other = tree.Write("other.h", "typedef long word; typedef int box;\n");
    const std::string main = tree.Write("main.c", kMain);
    EXPECT_EQ(ReadTreeHeaders({main}), nullptr);
    for (const CarrierCase& c : {CarrierCase{CarrierKind::Basic, 1, 0}, CarrierCase{CarrierKind::Wide, 2, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.carrier));
        SourceRun run;
        run.state.Carrier = c.carrier;
        EXPECT_EQ(run.Capacity(kMain).TotalBits, c.without);
        run.state.TreeHeaders = ReadTreeHeaders({other, main});
        EXPECT_EQ(run.Capacity(kMain).TotalBits, c.without);
        run.state.TreeHeaders = ReadTreeHeaders({shapes, main, types});
        EXPECT_EQ(run.Capacity(kMain).TotalBits, c.withHeaders);
        for (const std::string message : {"00", "11", "10"}) {
            const std::string bits = message.substr(0, static_cast<size_t>(c.withHeaders));
            const SingleFileResult written = run.Write(kMain, bits);
            ASSERT_EQ(written.Outcome, FileOutcome::Finished);
            EXPECT_EQ(run.Read(written.Output).Bits, bits);
        }
    }
}

}  // namespace
}  // namespace tessel
