#pragma once
// Realistic C sources for the benchmark: functions with declaration groups
// at their head, runs of independent assignments, loops, calls, comments and
// literals. The same seed always gives the same corpus.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tessel::bench {

// One source file of about targetBytes.
std::string GenerateSourceFile(uint32_t seed, size_t targetBytes);

// Files of about fileBytes into folder until totalBytes are written; returns
// the bytes written.
size_t GenerateCorpus(const std::filesystem::path& folder, size_t totalBytes, size_t fileBytes);

}  // namespace tessel::bench
