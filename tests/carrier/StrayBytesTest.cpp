// Bytes a compiler rejects or reads as blanks, put where a carrier looks for
// items: whatever a carrier makes of them, a write at full capacity finishes
// and its copy gives the message back with the same capacity.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/SourceRun.h"
#include "support/RoundTripFixtures.h"

namespace tessel {
namespace {

using namespace std::string_literals;
using testing::RandomBits;
using testing::SourceRun;

const std::string kBody =
    "int f(int n)\n{\n    int i;\n    int units;\n    int lines;\n    double value;\n\n"
    "    units = 0;\n    lines = 0;\n    value = 0.5;\n    for (i = 0; i < n; i++) lines++;\n"
    "    return units + lines + (int)value;\n}\n";

struct Place {
    const char* what;
    std::string from;  // the first occurrence of from in kBody
    std::string to;    // becomes to, '@' standing for the byte
    // Between two items; inside one, a byte the rewrite of a declaration
    // would not keep makes the declaration stay whole where it is.
    bool betweenItems;
};

const std::vector<Place> kPlaces = {
    {"instead of the line end between two declarations", "int units;\n", "int units;@", true},
    {"before a declaration", "    int i;\n", "@    int i;\n", true},
    {"between a type and its name", "int lines;", "int @lines;", false},
    {"after an assignment", "units = 0;\n", "units = 0;@\n", true},
    {"instead of the line end after an assignment", "lines = 0;\n", "lines = 0;@", true},
};

std::string WithByte(const Place& place, char byte) {
    std::string to = place.to;
    to.replace(to.find('@'), 1, 1, byte);
    std::string source = kBody;
    source.replace(source.find(place.from), place.from.size(), to);
    return source;
}

TEST(StrayBytes, AWriteAtFullCapacityReadsBack) {
    const std::vector<int> bytes = {0x00, 0x01, 0x07, 0x08, 0x0b, 0x0c, 0x0e, 0x1b, 0x7f, 0x80, 0xc3, 0xea, 0xff};
    std::mt19937 random(15);
    for (const CarrierKind carrier : {CarrierKind::Basic, CarrierKind::Wide}) {
        for (const Place& place : kPlaces) {
            for (const int b : bytes) {
                SCOPED_TRACE(std::string(place.what) + ", byte " + std::to_string(b) +
                             (carrier == CarrierKind::Wide ? ", wide" : ", basic"));
                const std::string source = WithByte(place, static_cast<char>(b));
                SourceRun run;
                run.state.Carrier = carrier;
                const SingleFileResult capacity = run.Capacity(source);
                ASSERT_EQ(capacity.Outcome, FileOutcome::Finished);
                const auto bits = static_cast<size_t>(capacity.TotalBits);
                if (bits == 0) continue;
                for (const std::string& message : {std::string(bits, '0'), std::string(bits, '1'), RandomBits(random, bits)}) {
                    const SingleFileResult written = run.Write(source, message);
                    ASSERT_EQ(written.Outcome, FileOutcome::Finished);
                    EXPECT_EQ(run.Read(written.Output).Bits, message);
                    EXPECT_EQ(run.Capacity(written.Output).TotalBits, capacity.TotalBits);
                }
            }
        }
    }
}

// A byte in place of an `if` makes the statement unreadable, and each name
// assigned in its braces may then be declared there; which names the walk
// puts aside must not depend on the order the copy gives those assignments,
// or a copy finds other choices than its source (here `run > best`).
TEST(StrayBytes, AnUnreadableStatementHidesItsAssignedNamesInEveryOrder) {
    const std::string source =
        "int f(int n)\n{\n    int i;\n    int run;\n    int best;\n    int start;\n\n    best = 0;\n"
        "    for (i = 0; i < n; i++) {\n        \xdb (i > 0) {\n            run = 0;\n"
        "            start = i + 1;\n        }\n        run++;\n        if (run > best) best = start;\n"
        "    }\n    return best;\n}\n";
    SourceRun run;
    run.state.Carrier = CarrierKind::Wide;
    const SingleFileResult capacity = run.Capacity(source);
    ASSERT_EQ(capacity.Outcome, FileOutcome::Finished);
    const auto bits = static_cast<size_t>(capacity.TotalBits);
    ASSERT_GT(bits, 0u);
    for (uint32_t k = 0; k < (1u << bits); ++k) {
        std::string message;
        for (size_t b = bits; b-- > 0;) message += (k >> b) & 1 ? '1' : '0';
        SCOPED_TRACE(message);
        const SingleFileResult written = run.Write(source, message);
        ASSERT_EQ(written.Outcome, FileOutcome::Finished);
        EXPECT_EQ(run.Read(written.Output).Bits, message);
    }
}

// The control bytes that both readings take for blanks cost what a space
// costs, so the writes above also run through groups that hold one.
TEST(StrayBytes, BlankControlsCostWhatASpaceCosts) {
    for (const CarrierKind carrier : {CarrierKind::Basic, CarrierKind::Wide}) {
        SourceRun run;
        run.state.Carrier = carrier;
        EXPECT_GT(run.Capacity(kBody).TotalBits, 4);
        for (const Place& place : kPlaces) {
            if (!place.betweenItems) continue;
            const int32_t spaced = run.Capacity(WithByte(place, ' ')).TotalBits;
            EXPECT_GT(spaced, 0) << place.what;
            for (const char blank : {'\a', '\b', '\t', '\v', '\f'}) {
                SCOPED_TRACE(std::string(place.what) + ", byte " + std::to_string(blank));
                EXPECT_EQ(run.Capacity(WithByte(place, blank)).TotalBits, spaced);
            }
        }
    }
}

// A compiler takes a '#' (or "%:") after an item on its line for a stray sign; with
// the item moved to a line of its own it would begin a directive. Such a
// file reads two ways and carries nothing.
TEST(StrayBytes, AHashAfterAnItemOnItsLineCarriesNothing) {
    for (const CarrierKind carrier : {CarrierKind::Basic, CarrierKind::Wide}) {
        SourceRun run;
        run.state.Carrier = carrier;
        for (const Place& place : kPlaces) {
            if (place.to.find(";@") == std::string::npos) continue;
            SCOPED_TRACE(place.what);
            EXPECT_EQ(run.Capacity(WithByte(place, '#')).TotalBits, 0);
            std::string digraph = WithByte(place, '%');
            digraph.insert(digraph.find('%') + 1, ":");
            EXPECT_EQ(run.Capacity(digraph).TotalBits, 0);
        }
    }
}

}  // namespace
}  // namespace tessel
