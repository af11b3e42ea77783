#pragma once
// Masking pre-pass and loader: comments, literal contents and directives
// become blanks, every position keeping its byte's place, plus one byte.
#include <cstdint>
#include <string>

#include "pipeline/ProcessingState.h"

namespace tessel {

// Masks fileName into MaskedFileName; false when the file holds a
// conditional compilation directive (the masked copy is written either way).
bool MaskSource(ProcessingState& state, const std::string& fileName);
// Loads the masked copy into SourceText and SourceLength; CurLex to 0, empty.
void LoadMaskedSource(ProcessingState& state, const std::string& fileName);

// The masking itself, on the source bytes: the masked copy (n + 1 bytes) and
// whether the file may be processed.
std::string MaskText(const std::string& source, bool& accepted);
int32_t SkipLineEnd(const std::string& buffer, int32_t length, int32_t k);
bool StartsWithWord(const std::string& buffer, int32_t length, int32_t p, const std::string& word);

}  // namespace tessel
