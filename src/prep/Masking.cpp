#include "prep/Masking.h"

#include <algorithm>

namespace tessel {

namespace {

constexpr char kBlank = ' ';

bool IsControlToBlank(char c) { return c == 7 || c == 8 || c == 9 || c == 11 || c == 12; }

// The source and one byte more (0), controls and hidden spans made blanks.
std::string MaskedCopy(const std::string& source, const LexedSource& lexed) {
    std::string masked(source.size() + 1, '\0');
    std::transform(source.begin(), source.end(), masked.begin(),
                   [](char c) { return IsControlToBlank(c) ? kBlank : c; });
    for (const Span& span : lexed.hidden)
        std::fill(masked.begin() + span.begin, masked.begin() + span.end, kBlank);
    if (lexed.hidesEnd) masked.back() = kBlank;
    return masked;
}

// A conditional block may or may not be compiled, and uncertain bytes may
// be code to one compiler and not to another: nothing may move in either.
bool MayProcess(const LexedSource& lexed) { return !lexed.conditional && !lexed.uncertain; }

}  // namespace

std::string MaskText(const std::string& source, bool& accepted) {
    const LexedSource lexed = LexSource(source, false);
    accepted = MayProcess(lexed);
    return MaskedCopy(source, lexed);
}

bool MaskSource(FileState& state) {
    const LexedSource lexed = LexSource(state.SourceBytes, false);
    state.SourceText = MaskedCopy(state.SourceBytes, lexed);
    state.SourceLength = static_cast<int32_t>(state.SourceText.size());
    state.CurLex = Tlexemma{0, ""};
    state.DirectiveStarts.clear();
    for (const DirectiveSpan& directive : lexed.directives) state.DirectiveStarts.push_back(directive.begin);
    return MayProcess(lexed);
}

}  // namespace tessel
