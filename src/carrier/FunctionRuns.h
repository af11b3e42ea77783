#pragma once
// Consecutive function definitions of one file or namespace level that may
// move (see FunctionItems.h), each with the lines before it back to the
// previous item's line (its comments) and the rest of the line of its
// closing brace. A definition that names another of its run may only come
// before it when that one is declared before the run: by a prototype of the
// level with the same parameters that every configuration compiling the
// run compiles (no conditional section holds it that does not hold the
// run), or by a qualified name (A::f), which the language declares
// first; a deduced return type or a constexpr function
// needs its definition, so a prototype does not do. Otherwise both stay
// where they are, and so do definitions of one name. The free ones change
// places (see Runs.h), each function's name being its key.
#include <optional>
#include <vector>

#include "carrier/Choice.h"
#include "carrier/CodeWalk.h"
#include "carrier/FunctionItems.h"

namespace tessel::carrier {

class FunctionRuns : public WalkObserver {
public:
    explicit FunctionRuns(Choices& out) : out_(out) {}
    void DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) override;

private:
    Choices& out_;
    std::optional<FunctionReader> reader_;
};

}  // namespace tessel::carrier
