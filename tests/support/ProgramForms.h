#pragma once
// Checks for the families that move whole definitions: a table of small
// programs, the outer choices the wide carrier finds in each, and a proof
// that every order it may write compiles, prints and exits as the source
// does and comes back as the form it was written in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "carrier/WideCarrier.h"
#include "pipeline/TreeHeaders.h"
#include "platform/FileServices.h"
#include "support/RoundTripFixtures.h"
#include "support/SourceRun.h"
#include "support/TempDir.h"

namespace tessel::testing {

struct ProgramCase {
    const char* why;
    bool cpp;
    std::string source;  // a whole program
    std::vector<uint64_t> outer;  // the radices of the outer choices
};

inline std::vector<uint64_t> OuterRadices(const carrier::WideView& view) {
    return {view.radices.end() - static_cast<std::ptrdiff_t>(view.outerCount), view.radices.end()};
}

// What the program prints and its exit status, or nothing when it does not build.
inline std::optional<std::string> ProgramOutcome(const TempDir& dir, const std::string& name, bool cpp,
                                                 const std::string& source) {
    const std::string file = dir.Write(name + (cpp ? ".cpp" : ".c"), source);
    const std::string program = file + ".bin";
    const std::string build = (cpp ? "g++ -std=c++20" : "gcc -std=c11") + std::string(" -w -o '") + program + "' '" +
                              file + "' 2>/dev/null";
    if (std::system(build.c_str()) != 0) return std::nullopt;
    const std::string output = file + ".out";
    const int status = std::system(("'" + program + "' </dev/null >'" + output + "' 2>&1").c_str());
    return ReadFileBytes(output) + "\nstatus " + std::to_string(status);
}

// Every combination of the outer forms (a sample of 24 when there are more),
// the inner choices kept as the source holds them.
inline std::vector<std::vector<uint64_t>> OuterFormsToTry(const carrier::WideView& view) {
    const std::vector<uint64_t> outer = OuterRadices(view);
    constexpr uint64_t kMaxTried = 24;
    uint64_t combinations = 1;  // counted up to more than kMaxTried
    for (const uint64_t radix : outer) combinations = std::min(combinations * std::min(radix, kMaxTried + 1), kMaxTried + 1);
    const size_t innerCount = view.radices.size() - outer.size();
    std::mt19937 random(31);
    std::vector<std::vector<uint64_t>> all;
    for (uint64_t n = 0; n < std::min(combinations, kMaxTried); ++n) {
        std::vector<uint64_t> forms(view.found.begin(), view.found.begin() + static_cast<std::ptrdiff_t>(innerCount));
        uint64_t rest = combinations <= kMaxTried ? n : random();
        for (const uint64_t radix : outer) {
            forms.push_back(rest % radix);
            rest /= radix;
        }
        all.push_back(forms);
    }
    return all;
}

// A file of the program's tree beside it, such as a header it includes.
struct TreeFile {
    std::string name;
    std::string text;
};

// The choices are found with the tree's headers known, as a tree write does.
inline void ExpectEveryOrderBehavesAlike(const ProgramCase& row, const std::vector<TreeFile>& headers = {}) {
    SCOPED_TRACE(row.why);
    TempDir dir;
    std::vector<std::string> paths;
    for (const TreeFile& header : headers) paths.push_back(dir.Write(header.name, header.text));
    const std::shared_ptr<const safety::HeaderTypes> known = paths.empty() ? nullptr : ReadTreeHeaders(paths);
    const carrier::WideView view = carrier::ViewWide(row.source, known.get());
    ASSERT_EQ(OuterRadices(view), row.outer);
    if (!HaveCompilers()) return;
    const auto expected = ProgramOutcome(dir, "source", row.cpp, row.source);
    ASSERT_TRUE(expected.has_value()) << "the source itself must build";
    int copies = 0;
    for (const std::vector<uint64_t>& forms : OuterFormsToTry(view)) {
        const std::string copy = carrier::WriteWide(view, view.canonical, forms);
        SCOPED_TRACE(copy);
        EXPECT_EQ(carrier::ViewWide(copy, known.get()).found, forms);
        EXPECT_EQ(ProgramOutcome(dir, "copy" + std::to_string(copies++), row.cpp, copy), expected);
    }
}

// A message of the whole capacity written through the pipeline reads back.
// False when the file carries nothing there (the described parse of the
// file must finish for the wide choices to count).
inline bool RoundTrip(const ProgramCase& row) {
    SCOPED_TRACE(row.why);
    SourceRun run;
    run.state.Carrier = CarrierKind::Wide;
    const std::string name = row.cpp ? "source.cpp" : "source.c";
    const SingleFileResult capacity = run.Run(kOpCapacity, row.source, "", name);
    if (capacity.Outcome != FileOutcome::Finished || row.outer.empty()) return false;
    std::mt19937 random(5);
    const std::string message = RandomBits(random, static_cast<size_t>(capacity.TotalBits));
    const SingleFileResult written = run.Run(kOpWrite, row.source, message, name);
    EXPECT_EQ(written.Outcome, FileOutcome::Finished);
    EXPECT_EQ(run.Run(kOpRead, written.Output, "", name).Bits, message);
    return true;
}

// How many rows carried a message there and back.
inline int RoundTrips(const std::vector<ProgramCase>& rows) {
    int carried = 0;
    for (const ProgramCase& row : rows) carried += RoundTrip(row) ? 1 : 0;
    return carried;
}

}  // namespace tessel::testing
