/*
 * Supplies round-trip tests with fixture names and bytes, messages of '0' and '1' characters drawn
 * from the caller's generator, and a check that both gcc and g++ run.
 */
#pragma once
// The realistic sources of tests/fixtures/roundtrip and what the round
// trips over them share.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/FileServices.h"

namespace tessel::testing {

inline const std::vector<std::string> kRoundTripFixtures = {"stats.c",     "geometry.cpp", "menu.c",
                                                            "inventory.c", "damaged.c",    "tasks.cpp"};

inline std::string RoundTripFixture(const std::string& name) {
    return ReadFileBytes(std::string(TESSEL_FIXTURES_DIR) + "/roundtrip/" + name);
}

// Each character advances the caller's generator by one draw, so a fixed seed repeats a message
// only while earlier draws stay the same.
inline std::string RandomBits(std::mt19937& random, size_t length) {
    std::string bits;
    for (size_t i = 0; i < length; ++i) bits += static_cast<char>('0' + random() % 2);
    return bits;
}

inline bool HaveCompilers() {
    return std::system("gcc --version >/dev/null 2>&1 && g++ --version >/dev/null 2>&1") == 0;
}

}  // namespace tessel::testing
