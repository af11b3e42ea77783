#pragma once
// The blocks of a file, by their "{" tokens only: which block holds a token
// is asked of a few tokens (the first of an item, a construct's ends), so
// nothing is kept per token.
#include <cstdint>
#include <vector>

#include "carrier/Tokens.h"

namespace tessel::carrier {

class BraceNesting {
public:
    BraceNesting() = default;
    explicit BraceNesting(const Tokens& t);

    // Token i, whose first byte is sign, read in order from the first.
    void Note(int32_t i, char sign) {
        if (sign == '}' && !open_.empty()) Close(i);
        if (sign == '{') Open(i);
    }
    // The "{" of the innermost block around token i, of the tokens noted
    // (a "{" is not in its own block, a "}" is not in the one it closes);
    // -1 outside all.
    int32_t Around(int32_t i) const;
    bool AtOutermostLevel(int32_t i) const { return Around(i) < 0; }

private:
    void Open(int32_t i);
    void Close(int32_t i);

    std::vector<int32_t> opens_;    // each "{", in order
    std::vector<int32_t> parents_;  // the one around each (index into opens_), -1 for none
    std::vector<int32_t> closes_;   // the "}" that closes each, INT32_MAX until one does
    std::vector<int32_t> open_;     // indices into opens_ of the blocks open after the last token noted
};

}  // namespace tessel::carrier
