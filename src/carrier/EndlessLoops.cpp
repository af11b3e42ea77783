/*
 * Offers each endless loop head as a choice between two spellings; Take replaces the text from the
 * keyword to the closing parenthesis and leaves the body alone.
 */
#include "carrier/EndlessLoops.h"

#include <string>

namespace tessel::carrier {

void EndlessLoops::Condition(const Walk& walk, ConditionKind kind, int32_t open, int32_t close) {
    // Exactly one token fits between the parentheses, so "while (1 + x)" and "while (true)" do not
    // match.
    if (kind == ConditionKind::While && close == open + 2 && walk.tokens().Is(open + 1, "1"))
        Take(walk, open - 1, close, 1);
}

void EndlessLoops::ForHead(const Walk& walk, int32_t open, int32_t first, int32_t second, int32_t close) {
    // Adjacent parentheses and semicolons mean that all three parts are empty.
    if (first == open + 1 && second == open + 2 && close == open + 3) Take(walk, open - 1, close, 0);
}

void EndlessLoops::Take(const Walk& walk, int32_t keyword, int32_t close, uint64_t found) {
    const Tokens& t = walk.tokens();
    // The form is written anew: a directive inside would be lost.
    if (t.DirectiveBetween(t.list[static_cast<size_t>(keyword)].begin, t.list[static_cast<size_t>(close)].end)) return;
    out_.push_back(Choice{t.list[static_cast<size_t>(keyword)].begin, t.list[static_cast<size_t>(close)].end, 2,
                          found, [](uint64_t form) { return std::string(form == 0 ? "for (;;)" : "while (1)"); }});
}

}  // namespace tessel::carrier
