#pragma once
// Conditional compilation in the wide carrier. A file is read in every
// configuration at once: a choice is taken only where each configuration
// sees the same items in the same places, and only where the names it relies
// on mean the same in each.
#include <initializer_list>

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

// Leaves out every choice that a directive stands inside.
void DropChoicesAcrossDirectives(const Tokens& tokens, Choices& choices);

// Leaves out every choice inside a function (a block up to the nearest
// namespace, class or linkage block) that holds one of the names that its
// conditional sections hold, its head included: that name may be declared
// otherwise, or not at all, in another configuration. The text's sections
// are read once for all the lists.
void DropChoicesInConfiguredBlocks(const Tokens& tokens, std::initializer_list<Choices*> lists);

}  // namespace tessel::carrier
