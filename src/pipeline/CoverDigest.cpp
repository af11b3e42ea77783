#include "pipeline/CoverDigest.h"

#include <algorithm>
#include <memory>

#include "message/Bits.h"
#include "pipeline/FilePipeline.h"
#include "pipeline/OrderedWorkers.h"
#include "pipeline/TreeHeaders.h"
#include "prep/Masking.h"

namespace tessel {

namespace {

constexpr size_t kDigestBytes = 32;

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A write moves text only within braces (function bodies: declarations,
// statements, and the comments, directives and definitions among them), so
// the text outside braces is kept in order and the bytes within them are
// counted (in ascending order); whitespace is left out. Braces are those of
// the code, as masking leaves it.
std::string CoverText(const std::string& copy) {
    bool accepted = true;
    const std::string masked = MaskText(copy, accepted);
    std::string outside;
    std::string within;
    int64_t depth = 0;
    for (size_t i = 0; i < copy.size(); ++i) {
        if (masked[i] == '{') ++depth;
        if (!IsWhitespace(copy[i])) (depth > 0 ? within : outside) += copy[i];
        if (masked[i] == '}' && depth > 0) --depth;
    }
    std::sort(within.begin(), within.end());
    return outside + '\n' + within;
}

}  // namespace

CoverDigest::CoverDigest() : stream_(kDigestBytes, "tessel-cover") {}

void CoverDigest::AddFile(std::string_view canonicalText) {
    stream_.Add(BitsToBytes(NumberToBits(canonicalText.size(), 64)));
    stream_.Add(canonicalText);
}

CanonicalFile CanonicalCopy(const std::string& path, CarrierKind carrier,
                            std::shared_ptr<const safety::HeaderTypes> headers) {
    auto file = std::make_unique<FileState>();  // its tables are large for a stack
    file->OpMode = kOpWrite;                    // an empty message: every group in canonical order
    file->KeepTrace = false;
    file->Carrier = carrier;
    file->CurrentFileName = path;
    file->SourceFileName = path;
    file->TreeHeaders = std::move(headers);
    CanonicalFile canonical;
    const FileOutcome outcome = ProcessFile(*file);
    canonical.bits = file->TotalBits;
    if (outcome == FileOutcome::Finished) canonical.text = CoverText(file->Output);
    return canonical;
}

int64_t SurveySources(const std::vector<std::string>& files, int32_t jobs, CarrierKind carrier, Platform& ui,
                      CoverDigest& digest) {
    int64_t capacity = 0;
    const auto headers = ReadTreeHeaders(files);  // as the write read them
    RunInOrder<CanonicalFile>(
        files.size(), jobs, [&](size_t i) { return CanonicalCopy(files[i], carrier, headers); },
        [&](size_t, const CanonicalFile& file) {
            capacity += file.bits;
            if (file.text) digest.AddFile(*file.text);
        },
        [&] { ui.PumpMessages(); });
    return capacity;
}

}  // namespace tessel
