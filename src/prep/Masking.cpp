#include "prep/Masking.h"

#include <algorithm>
#include <array>

namespace tessel {

namespace {

constexpr char kBlank = ' ';

// Asked of every byte, so a table: what the reading takes for a blank (BEL,
// BS, TAB, VT, FF) becomes one.
char MaskedByte(char c) {
    static const auto kTable = [] {
        std::array<char, 256> table{};
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<char>(b);
            table[static_cast<size_t>(b)] = IsBlankByte(byte) ? kBlank : byte;
        }
        return table;
    }();
    return kTable[static_cast<unsigned char>(c)];
}

// The source and one byte more (0), controls and hidden spans made blanks.
std::string MaskedCopy(const std::string& source, const LexedSource& lexed) {
    std::string masked(source.size() + 1, '\0');
    std::transform(source.begin(), source.end(), masked.begin(), MaskedByte);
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
