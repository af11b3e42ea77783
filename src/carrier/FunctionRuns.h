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
// where they are. The free ones change places (see Runs.h), each
// function's name being its key (for overloads, see AddFunctionRun). At the file's
// outermost level a prototype of a tree header counts as well when the file
// includes that header, at its outermost level and before the run, in every
// configuration that compiles the run.
#include <optional>
#include <string_view>
#include <vector>

#include "carrier/Choice.h"
#include "carrier/CodeWalk.h"
#include "carrier/FunctionItems.h"

namespace tessel::carrier {

class FunctionRuns : public WalkObserver {
public:
    // reader: shared by the families of one walk, made by the first that needs it.
    FunctionRuns(Choices& out, std::optional<FunctionReader>& reader) : out_(out), reader_(reader) {}
    void DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) override;

private:
    Choices& out_;
    std::optional<FunctionReader>& reader_;
};

// The prototypes of a header's outermost level (or its extern "C" block)
// and its includes, of every configuration that includes it (none when its
// conditional sections split a construct), and its macros.
safety::HeaderFunctions HeaderFunctionsOf(std::string_view source);

}  // namespace tessel::carrier
