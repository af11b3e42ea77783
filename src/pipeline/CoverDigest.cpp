#include "pipeline/CoverDigest.h"

#include <algorithm>
#include <memory>

#include "message/Bits.h"
#include "pipeline/FilePipeline.h"
#include "pipeline/OrderedWorkers.h"
#include "prep/Masking.h"

namespace tessel {

namespace {

constexpr size_t kDigestBytes = 32;

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The code of copy (what masking leaves), then a line end and the bytes of its
// comments, literals and directives in ascending order; no whitespace.
std::string CoverText(const std::string& copy) {
    bool accepted = true;
    const std::string masked = MaskText(copy, accepted);
    std::string code;
    std::string aside;
    for (size_t i = 0; i < copy.size(); ++i) {
        if (IsWhitespace(copy[i])) continue;
        (masked[i] == copy[i] ? code : aside) += copy[i];
    }
    std::sort(aside.begin(), aside.end());
    return code + '\n' + aside;
}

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
    if (outcome == FileOutcome::Finished) canonical.text = CoverText(file->Output);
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
