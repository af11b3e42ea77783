#pragma once
// Consecutive function definitions of one file, namespace or class level,
// each with the lines before it back to the previous item's line (its
// comments) and the rest of the line of its closing brace. A definition
// takes part when it stands on lines of its own, has a name of its own
// after a type, and holds no directive, "assert", "__LINE__" or
// "__attribute__"; one that names another of its run, or that another
// names, stays where it is; the others change places (see Runs.h), each
// function's name being its key.
#include <vector>

#include "carrier/Choice.h"
#include "carrier/CodeWalk.h"

namespace tessel::carrier {

class FunctionRuns : public WalkObserver {
public:
    explicit FunctionRuns(Choices& out) : out_(out) {}
    void DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) override;

private:
    Choices& out_;
};

}  // namespace tessel::carrier
