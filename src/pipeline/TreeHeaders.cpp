/*
 * Gathers what the headers among the given files declare into one shared table. Each header that
 * can be read is masked and added in list order, and Learn runs once after the last. The result is
 * null when the table stays empty, so a caller must test it before use.
 */
#include "pipeline/TreeHeaders.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "carrier/FunctionRuns.h"
#include "platform/Errors.h"
#include "platform/FileServices.h"
#include "prep/Masking.h"

namespace tessel {

namespace {

bool IsHeaderName(std::string_view path) {
    static constexpr std::array<std::string_view, 4> kEndings = {".h", ".hh", ".hpp", ".hxx"};
    // The longest ending has four characters, so the last four are enough: dir/x.h leaves /x.h,
    // which still ends in .h, and a shorter path is taken whole.
    std::string lower(path.substr(path.size() > 4 ? path.size() - 4 : 0));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return std::any_of(kEndings.begin(), kEndings.end(), [&](std::string_view ending) {
        return lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0;
    });
}

}  // namespace

std::shared_ptr<const safety::HeaderTypes> ReadTreeHeaders(const std::vector<std::string>& files) {
    auto headers = std::make_shared<safety::HeaderTypes>();
    auto file = std::make_unique<FileState>();  // masked as every source is; its tables are large for a stack
    for (const std::string& path : files) {
        if (!IsHeaderName(path)) continue;
        std::optional<std::string> source;
        try {
            source = ReadRegularFile(path, kMaxSourceSize, false);
        } catch (const IoError&) {
            continue;  // the file's own turn reports it
        }
        if (!source) continue;
        file->SourceBytes = std::move(*source);
        MaskSource(*file);  // a header with conditionals still declares its types
        // SourceText is given away here, so it must not be read afterwards. SourceBytes is not
        // moved, since HeaderFunctionsOf reads it in the same call and the order in which
        // arguments are evaluated is not fixed.
        headers->Add(path, std::move(file->SourceText), file->SourceBytes, file->DirectiveStarts,
                     carrier::HeaderFunctionsOf(file->SourceBytes));
    }
    if (headers->Empty()) return nullptr;
    headers->Learn();
    return headers;
}

}  // namespace tessel
