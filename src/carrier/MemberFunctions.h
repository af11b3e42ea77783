#pragma once
// Consecutive member functions defined in a class, struct or union body
// that may move (see FunctionItems.h). Their bodies see the whole class, so
// a body may name a member defined after it; what stands before a body (the
// return and parameter types) does not, and a deduced return type or a
// constexpr function is only usable after its definition: a definition that
// names another of its run there stays where it is, and so does that one.
// Virtual functions (their order is the order of the virtual table) and
// friends stay; a data member, an access specifier or any other
// declaration ends a run. The free ones change places (see Runs.h), each
// function's name being its key (for overloads, see AddFunctionRun).
#include <optional>
#include <vector>

#include "carrier/Choice.h"
#include "carrier/CodeWalk.h"
#include "carrier/FunctionItems.h"

namespace tessel::carrier {

class MemberFunctions : public WalkObserver {
public:
    // reader: shared by the families of one walk, made by the first that needs it.
    MemberFunctions(Choices& out, std::optional<FunctionReader>& reader) : out_(out), reader_(reader) {}
    void DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) override;

private:
    Choices& out_;
    std::optional<FunctionReader>& reader_;
};

}  // namespace tessel::carrier
