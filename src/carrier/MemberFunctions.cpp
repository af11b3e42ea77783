#include "carrier/MemberFunctions.h"

#include <string_view>
#include <utility>

namespace tessel::carrier {

namespace {

bool IsOrdinaryMember(const FunctionDefinition& d) {
    return !HeadHolds(d, {"virtual", "override", "final", "friend"});
}

}  // namespace

void MemberFunctions::DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) {
    if (!reader_) reader_.emplace(walk.tokens());
    if (!reader_->IsClassBody(elements)) return;
    for (FunctionRun& run : reader_->Runs(elements, IsOrdinaryMember)) {
        // A body sees the whole class; what stands before it does not.
        FixOrderedUses(run, [&run](size_t k, size_t j, std::string_view word) {
            return run[k].headWords.count(word) != 0 || NeedsDefinition(run[j]);
        });
        AddFunctionRun(walk.tokens().text, std::move(run), out_);
    }
}

}  // namespace tessel::carrier
