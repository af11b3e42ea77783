#pragma once
// Masking pre-pass and loader: comments, literal contents and directives
// become blanks, every position keeping its byte's place, plus one byte.
#include <cstdint>
#include <string>
#include <vector>

#include "prep/Lexer.h"
#include "state/FileState.h"

namespace tessel {

// Masks SourceBytes into SourceText (and SourceLength), fills DirectiveStarts,
// CurLex to 0, empty; false when the file may not be processed: it holds a
// conditional compilation directive, or bytes that two compilers would read
// differently.
bool MaskSource(FileState& state);

// The masking itself, on the source bytes: the masked copy (n + 1 bytes) and
// whether the file may be processed; directiveStarts, when given, receives
// where each directive's '#' stands.
std::string MaskText(const std::string& source, bool& accepted,
                     std::vector<int32_t>* directiveStarts = nullptr);

}  // namespace tessel
