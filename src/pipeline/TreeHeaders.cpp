#include "pipeline/TreeHeaders.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/Errors.h"
#include "platform/FileServices.h"
#include "prep/Masking.h"

namespace tessel {

namespace {

bool IsHeaderName(std::string_view path) {
    static constexpr std::array<std::string_view, 4> kEndings = {".h", ".hh", ".hpp", ".hxx"};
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
    for (const std::string& path : files) {
        if (!IsHeaderName(path)) continue;
        std::optional<std::string> source;
        try {
            source = ReadRegularFile(path, kMaxSourceSize, false);
        } catch (const IoError&) {
            continue;  // the file's own turn reports it
        }
        if (!source) continue;
        bool accepted = true;
        std::vector<int32_t> directiveStarts;
        std::string masked = MaskText(*source, accepted, &directiveStarts);
        headers->Add(path, std::move(masked), *source, directiveStarts);
    }
    if (headers->Empty()) return nullptr;
    return headers;
}

}  // namespace tessel
