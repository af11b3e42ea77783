#pragma once
// Sources for the tests of framed messages: folders of the fixtures and the
// examples, their file lists and digests, and writes of bits into copies.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "pipeline/CoverDigest.h"
#include "pipeline/Drivers.h"
#include "pipeline/SourceSelection.h"
#include "support/FakePlatform.h"

namespace tessel::testing {

inline const std::vector<std::string>& SampleFolders() {
    static const std::vector<std::string> folders = {TESSEL_FIXTURES_DIR "/roundtrip",
                                                     TESSEL_FIXTURES_DIR "/../../examples",
                                                     TESSEL_FIXTURES_DIR "/../../examples/inventory"};
    return folders;
}

// The sources of path as a pass lists them.
inline std::vector<std::string> FilesOf(const std::filesystem::path& path) {
    FakePlatform ui;
    ProcessingState state(ui);
    SelectSourcePath(state, path.string());
    return state.FileList;
}

inline std::string DigestOf(const std::vector<std::string>& files) {
    FakePlatform ui;
    CoverDigest digest;
    SurveySources(files, 4, CarrierKind::Basic, ui, digest);
    return digest.Digest();
}

inline int64_t CapacityOf(const std::vector<std::string>& files) {
    FakePlatform ui;
    CoverDigest digest;
    return SurveySources(files, 4, CarrierKind::Basic, ui, digest);
}

// Writes bits into copies of the sources at source in destination (one pass).
inline void WriteBits(const std::filesystem::path& source, const std::filesystem::path& destination,
                      const std::string& bits) {
    FakePlatform ui;
    ui.destination = destination.string();
    ProcessingState state(ui);
    SelectSourcePath(state, source.string());
    FakeProgressBar progress;
    WriteStegoMessage(state, progress, bits);
}

inline std::string RandomBits(std::mt19937& random, size_t length) {
    std::string bits;
    for (size_t i = 0; i < length; ++i) bits += static_cast<char>('0' + random() % 2);
    return bits;
}

}  // namespace tessel::testing
