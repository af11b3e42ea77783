// Arbitrary bytes through mask, parse, capacity, write and read back, with
// each carrier and each layout. A rewritten copy must give the message back,
// keep the capacity and have the cover text (and so the cover digest) of its
// source.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "PropertyCheck.h"
#include "UntouchedPieces.h"
#include "pipeline/CoverDigest.h"
#include "pipeline/FilePipeline.h"

namespace {

// Watches every group step: a declaration group with two items of the same
// name has no canonical order of its own (equal names keep the order they
// stand in), so such inputs are exempt from the properties.
struct EqualNamesWatch {
    void See(const tessel::FileState& state, const std::string& line) {
        if (line.empty() || line.find_first_not_of("0123456789") != std::string::npos) return;
        if (state.GroupFlag != 0) return;
        const auto* first = state.GroupTable.data();
        const auto* last = first + state.GroupCount;
        for (const auto* a = first; a != last; ++a)
            for (const auto* b = a + 1; b != last; ++b)
                if (a->Name == b->Name) equalNames = true;
    }
    bool equalNames = false;
};

std::string SourcePath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz-source-" + std::to_string(getpid()) + ".c")).string();
    return path;
}

void WriteSource(const std::string& bytes) {
    std::ofstream out(SourcePath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Lines that may hold part of an item: an item ends in ";", and a line that
// does not end in a brace may begin one that ends on a later line, past
// blank lines. Blank lines never hold one.
std::vector<bool> ItemLines(const std::vector<std::string_view>& lines) {
    std::vector<bool> item(lines.size(), false);
    bool nextHoldsItem = false;  // the next line that is not blank
    for (size_t n = lines.size(); n-- > 0;) {
        const std::string_view line = lines[n];
        const size_t last = line.find_last_not_of(" \t\r\n");
        if (last == std::string_view::npos) continue;
        const bool continues = line[last] != '{' && line[last] != '}';
        item[n] = line.find(';') != std::string_view::npos || (continues && nextHoldsItem);
        nextHoldsItem = item[n];
    }
    return item;
}

// The natural layout keeps every line at its number; in the basic carrier
// only lines that held an item change.
void CheckNaturalLines(const std::string& source, const std::string& copy, tessel::CarrierKind carrier) {
    const std::vector<std::string_view> in = Lines(source);
    const std::vector<std::string_view> out = Lines(copy);
    Check(in.size() == out.size(), "the natural layout keeps the line count");
    if (carrier != tessel::CarrierKind::Basic) return;
    const std::vector<bool> item = ItemLines(in);
    for (size_t n = 0; n < in.size(); ++n)
        Check(in[n] == out[n] || item[n], "the natural layout changes only lines that held an item");
}

void CheckRoundTrip(const std::string& source, tessel::CarrierKind carrier) {
    const size_t size = source.size();
    EqualNamesWatch watch;
    tessel::FileState state;
    state.Carrier = carrier;
    state.KeepTrace = false;
    state.TraceObserver = [&watch](const tessel::FileState& seen, const std::string& line) {
        watch.See(seen, line);
    };
    WriteSource(source);
    const auto capacity = tessel::RunSingleFile(state, tessel::kOpCapacity, SourcePath());
    if (capacity.Outcome != tessel::FileOutcome::Finished || capacity.TotalBits == 0) return;
    if (watch.equalNames) return;

    const tessel::CanonicalFile canonical = tessel::CanonicalCopy(SourcePath(), carrier);
    std::string message;
    for (int32_t i = 0; i < capacity.TotalBits; ++i) message += static_cast<char>('0' + ((size + i * 7) % 3 == 0));
    const auto written = tessel::RunSingleFile(state, tessel::kOpWrite, SourcePath(), message);
    Check(written.Outcome == tessel::FileOutcome::Finished, "the write parses to the end");
    Check(written.TotalBits == capacity.TotalBits, "the write codes every bit");

    state.OutputLayout = tessel::Layout::Natural;
    WriteSource(source);
    const auto natural = tessel::RunSingleFile(state, tessel::kOpWrite, SourcePath(), message);
    state.OutputLayout = tessel::Layout::Classic;
    Check(natural.Outcome == tessel::FileOutcome::Finished, "the natural write parses to the end");
    CheckNaturalLines(source, natural.Output, carrier);

    for (const std::string* copy : {&written.Output, &natural.Output}) {
        WriteSource(*copy);
        const auto read = tessel::RunSingleFile(state, tessel::kOpRead, SourcePath());
        Check(read.Outcome == tessel::FileOutcome::Finished, "the copy parses to the end");
        Check(read.Bits == message, "the copy gives the message back");
        Check(tessel::RunSingleFile(state, tessel::kOpCapacity, SourcePath()).TotalBits == capacity.TotalBits,
              "the copy keeps the capacity");
        Check(tessel::CanonicalCopy(SourcePath(), carrier).text == canonical.text,
              "the copy has the cover text of its source");
        // Read apart from the tool's own lexer: nothing inside a directive,
        // comment or literal changes, and nothing crosses a directive.
        const tessel::fuzz::Reading* broken = tessel::fuzz::DisagreeingReading(source, *copy);
        Check(broken == nullptr, broken == nullptr ? "" : broken->property);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(source, tessel::CarrierKind::Basic);
    CheckRoundTrip(source, tessel::CarrierKind::Wide);
    return 0;
}
