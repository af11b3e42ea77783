#include "prep/Masking.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>


namespace tessel {

namespace {

constexpr char kBlank = ' ';

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

bool IsControlToBlank(char c) {
    return c == 7 || c == 8 || c == 9 || c == 11 || c == 12;
}

// The work buffer: the source, a 0 at position n and one spare byte that a
// block comment opened in the last two bytes may blank.
class MaskBuffer {
public:
    MaskBuffer(const std::string& source, std::vector<int32_t>* directiveStarts)
        : bytes_(source.size() + 2, '\0'), n_(static_cast<int32_t>(source.size())),
          directiveStarts_(directiveStarts) {
        bytes_.replace(0, source.size(), source);
    }

    int32_t n() const { return n_; }
    char at(int32_t i) const { return bytes_[static_cast<size_t>(i)]; }
    const std::string& bytes() const { return bytes_; }
    void NoteDirective(int32_t at) {
        if (directiveStarts_ != nullptr) directiveStarts_->push_back(at);
    }
    void Blank(int32_t from, int32_t to) {
        for (int32_t k = from; k <= to; ++k) bytes_[static_cast<size_t>(k)] = kBlank;
    }
    // Positions 0 to n: the masked copy, taken out of the buffer.
    std::string TakeMaskedCopy() {
        bytes_.resize(static_cast<size_t>(n_) + 1);
        return std::move(bytes_);
    }

private:
    std::string bytes_;
    int32_t n_;
    std::vector<int32_t>* directiveStarts_;
};

// First position at or after from that holds a line end, or n.
int32_t FindLineEnd(const MaskBuffer& buf, int32_t from) {
    int32_t k = from;
    while (k < buf.n() && !IsLineEnd(buf.at(k))) ++k;
    return k;
}

// Literal contents between quote characters are blanked; no escapes, so the
// next quote closes it.
int32_t MaskLiteral(MaskBuffer& buf, int32_t i) {
    const char quote = buf.at(i);
    ++i;
    int32_t close = i;
    while (close < buf.n() && buf.at(close) != quote) ++close;
    buf.Blank(i, close - 1);
    return close + 1;
}

int32_t MaskSplice(MaskBuffer& buf, int32_t i) {
    const int32_t e = SkipLineEnd(buf.bytes(), buf.n(), i + 1);
    buf.Blank(i, e - 1);
    return e;
}

// An unclosed comment blanks through position n, and through n + 1 when it
// was opened in the last two bytes.
int32_t MaskBlockComment(MaskBuffer& buf, int32_t i) {
    int32_t j = i + 2;
    while (j + 1 < buf.n() && !(buf.at(j) == '*' && buf.at(j + 1) == '/')) ++j;
    buf.Blank(i, j + 1);
    return j + 2;
}

// The line end stays, so the next step sees it.
int32_t MaskLineComment(MaskBuffer& buf, int32_t i) {
    const int32_t k = FindLineEnd(buf, i + 2);
    buf.Blank(i, k - 1);
    return k;
}

bool OpensConditional(const MaskBuffer& buf, int32_t i) {
    static const std::array<std::string, 6> kWords = {"if", "ifdef", "ifndef",
                                                      "elif", "else", "endif"};
    for (const std::string& word : kWords)
        if (StartsWithWord(buf.bytes(), buf.n(), i, word)) return true;
    return false;
}

// A backslash anywhere in a directive joins the next line to it; the byte
// after a joined line end is passed over before the next line-end test.
int32_t MaskDirective(MaskBuffer& buf, int32_t i, bool& accepted) {
    const int32_t s = i;
    buf.NoteDirective(s);
    ++i;
    if (OpensConditional(buf, i)) accepted = false;
    while (i < buf.n() && !IsLineEnd(buf.at(i))) {
        while (i < buf.n() && buf.at(i) == '\\') {
            const int32_t k = FindLineEnd(buf, i + 1);
            const int32_t e = k < buf.n() ? SkipLineEnd(buf.bytes(), buf.n(), k) : buf.n();
            buf.Blank(i, e - 1);
            i = e;
        }
        ++i;
    }
    buf.Blank(s, i - 1);
    return i;
}

// The bytes at which a step may do more than move on.
bool StartsAStep(char c) {
    static constexpr auto kStarts = [] {
        std::array<bool, 256> table{};
        for (const char c : std::string_view("\a\b\t\v\f'\"\\/#"))
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    return kStarts[static_cast<unsigned char>(c)];
}

// One step of the scan at i; returns where the scan goes on.
int32_t MaskStep(MaskBuffer& buf, int32_t i, bool& accepted) {
    if (IsControlToBlank(buf.at(i))) buf.Blank(i, i);
    const char c = buf.at(i);
    const bool hasNext = i + 1 < buf.n();
    const char d = hasNext ? buf.at(i + 1) : '\0';
    if (c == '\'' || c == '"') return MaskLiteral(buf, i);
    if (hasNext && c == '\\' && IsLineEnd(d)) return MaskSplice(buf, i);
    if (hasNext && c == '/' && d == '*') return MaskBlockComment(buf, i);
    if (hasNext && c == '/' && d == '/') return MaskLineComment(buf, i);
    if (c == '#') return MaskDirective(buf, i, accepted);
    return i + 1;
}

}  // namespace

int32_t SkipLineEnd(const std::string& buffer, int32_t length, int32_t k) {
    const char first = buffer[static_cast<size_t>(k)];
    if (k + 1 < length) {
        const char second = buffer[static_cast<size_t>(k) + 1];
        if (IsLineEnd(second) && second != first) return k + 2;
    }
    return k + 1;
}

bool StartsWithWord(const std::string& buffer, int32_t length, int32_t p, const std::string& word) {
    if (p < 0 || static_cast<int64_t>(p) + static_cast<int64_t>(word.size()) > length) return false;
    return buffer.compare(static_cast<size_t>(p), word.size(), word) == 0;
}

std::string MaskText(const std::string& source, bool& accepted, std::vector<int32_t>* directiveStarts) {
    if (static_cast<int64_t>(source.size()) > kMaxSourceSize)
        throw std::length_error("source too large to mask");
    MaskBuffer buf(source, directiveStarts);
    accepted = true;
    int32_t i = 0;
    while (i < buf.n()) {
        // Most bytes start nothing: pass over them without a step.
        while (i < buf.n() && !StartsAStep(buf.at(i))) ++i;
        if (i < buf.n()) i = MaskStep(buf, i, accepted);
    }
    return buf.TakeMaskedCopy();
}

bool MaskSource(FileState& state) {
    bool accepted = true;
    state.DirectiveStarts.clear();
    state.SourceText = MaskText(state.SourceBytes, accepted, &state.DirectiveStarts);
    state.SourceLength = static_cast<int32_t>(state.SourceText.size());
    state.CurLex = Tlexemma{0, ""};
    return accepted;
}

}  // namespace tessel
