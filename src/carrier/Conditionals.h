#pragma once
// Conditional compilation in the wide carrier. A file is read in every
// configuration at once: a choice is taken only where each configuration
// sees the same items in the same places, and only where the names it relies
// on mean the same in each.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "carrier/Choice.h"
#include "carrier/Tokens.h"

namespace tessel::carrier {

bool HoldsConditionals(const Tokens& tokens);

// Whether every branch of every conditional balances its brackets: the
// sections of a sound file each hold whole constructs. One exception: the
// linkage wrapper, a conditional that holds nothing but `extern "C" {` and
// a later one of the same condition that holds nothing but its `}`; both
// configurations see the same items, inside the block or outside it.
bool ConditionalsAreSound(const Tokens& tokens);

// A file whose conditionals do not all balance their brackets, read in one
// configuration: each conditional whose branches all do the same to the
// brackets around them (a head written twice) by the branch that pairs the
// most of them; conditionals of one branch whose brackets close in others of
// the same condition (try { ... } catch split in two) with all of those; and
// without the first branch of an `#if 0`, which no configuration compiles.
// Every other configuration differs from it only inside the unsettled spans:
// each such section with the bracket pairs it opens or closes and the
// outermost class or function around them.
struct OneConfiguration {
    Tokens tokens;  // what the walk reads; everyBranch holds every token
    std::vector<std::pair<int32_t, int32_t>> unsettled;  // bytes, end excluded
};

// Nothing when no such configuration stands for all.
std::optional<OneConfiguration> SettleUnevenConditionals(const Tokens& tokens);

// Leaves out every choice that overlaps one of the spans.
void DropChoicesWithin(const std::vector<std::pair<int32_t, int32_t>>& spans, Choices& choices);

// Leaves out every choice that a directive stands inside.
void DropChoicesAcrossDirectives(const Tokens& tokens, Choices& choices);

// Leaves out every choice inside a function (a block up to the nearest
// namespace, class or linkage block) that holds one of the names that its
// conditional sections hold, its head included: that name may be declared
// otherwise, or not at all, in another configuration. The text's sections
// are read once for all the lists.
void DropChoicesInConfiguredBlocks(const Tokens& tokens, std::initializer_list<Choices*> lists);

}  // namespace tessel::carrier
