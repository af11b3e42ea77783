#include "carrier/MemberFunctions.h"

#include <string_view>

namespace tessel::carrier {

namespace {

bool IsOrdinaryMember(const FunctionDefinition& d) {
    return !HeadHolds(d, {"virtual", "override", "final", "friend"});
}

}  // namespace

void MemberFunctions::DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) {
    if (!HasAdjacentDefinitions(elements) || !IsClassBody(walk.tokens(), elements)) return;
    if (!reader_) reader_.emplace(walk.tokens(), walk.headers());
    for (FunctionRun& run : reader_->Runs(elements, IsOrdinaryMember)) {
        // A body sees the whole class; what stands before it does not.
        FixOrderedUses(run, [&run](size_t k, size_t j, std::string_view word) {
            return Holds(run[k].headWords, word) || NeedsDefinition(run[j]);
        });
        AddFunctionRun(walk.tokens(), run, out_);
    }
}

}  // namespace tessel::carrier
