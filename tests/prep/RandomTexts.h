#pragma once
// Pseudo-random short texts over an alphabet, the same on every run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// rounds texts; text k has k % lengthCycle bytes.
inline std::vector<std::string> RandomTexts(std::string_view alphabet, int rounds, int lengthCycle, uint32_t seed) {
    std::vector<std::string> texts;
    for (int round = 0; round < rounds; ++round) {
        std::string text;
        for (int k = 0; k < round % lengthCycle; ++k) {
            seed = seed * 1103515245u + 12345u;
            text += alphabet[(seed >> 16) % alphabet.size()];
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace tessel
