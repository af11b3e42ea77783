#include "pipeline/CoverDigest.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "message/Bits.h"
#include "pipeline/FilePipeline.h"
#include "pipeline/OrderedWorkers.h"

namespace tessel {

namespace {

constexpr size_t kDigestBytes = 32;

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

CoverDigest::CoverDigest() : stream_(kDigestBytes, "tessel-cover") {}

void CoverDigest::AddFile(std::string_view canonicalText) {
    stream_.Add(BitsToBytes(NumberToBits(canonicalText.size(), 64)));
    stream_.Add(canonicalText);
}

CanonicalFile CanonicalCopy(const std::string& path) {
    auto file = std::make_unique<FileState>();  // its tables are large for a stack
    file->OpMode = kOpWrite;                    // an empty message: every group in canonical order
    file->KeepTrace = false;
    file->CurrentFileName = path;
    file->SourceFileName = path;
    CanonicalFile canonical;
    const FileOutcome outcome = ProcessFile(*file);
    canonical.bits = file->TotalBits;
    if (outcome != FileOutcome::Finished) return canonical;
    std::string& text = file->Output;
    text.erase(std::remove_if(text.begin(), text.end(), IsWhitespace), text.end());
    canonical.text = std::move(text);
    return canonical;
}

int64_t SurveySources(const std::vector<std::string>& files, int32_t jobs, Platform& ui, CoverDigest& digest) {
    int64_t capacity = 0;
    RunInOrder<CanonicalFile>(
        files.size(), jobs, [&](size_t i) { return CanonicalCopy(files[i]); },
        [&](size_t, const CanonicalFile& file) {
            capacity += file.bits;
            if (file.text) digest.AddFile(*file.text);
        },
        [&] { ui.PumpMessages(); });
    return capacity;
}

}  // namespace tessel
