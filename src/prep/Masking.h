#pragma once
// Masking pre-pass and loader: comments, literal contents and directives
// become blanks, every position keeping its byte's place, plus one byte.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "state/FileState.h"

namespace tessel {

// Positions are 32-bit; the masking needs two bytes beyond the source.
constexpr int64_t kMaxSourceSize = std::numeric_limits<int32_t>::max() - 2;

// Masks SourceBytes into SourceText (and SourceLength), CurLex to 0, empty;
// false when the file holds a conditional compilation directive.
bool MaskSource(FileState& state);

// The masking itself, on the source bytes: the masked copy (n + 1 bytes) and
// whether the file may be processed; directiveStarts, when given, receives
// where each directive's '#' stands.
std::string MaskText(const std::string& source, bool& accepted,
                     std::vector<int32_t>* directiveStarts = nullptr);
int32_t SkipLineEnd(const std::string& buffer, int32_t length, int32_t k);
bool StartsWithWord(const std::string& buffer, int32_t length, int32_t p, const std::string& word);

}  // namespace tessel
