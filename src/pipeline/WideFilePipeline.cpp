#include "pipeline/WideFilePipeline.h"

#include <string>
#include <utility>

#include "carrier/MixedRadix.h"
#include "carrier/WideCarrier.h"
#include "engine/GroupCoder.h"

namespace tessel {

namespace {

// The next count message bits; "0" beyond the message's end.
std::string TakeMessageBits(FileState& state, int32_t count) {
    ReadMessageBits(state, count);
    std::string bits = state.BitBuffer.substr(1, static_cast<size_t>(count));
    state.BitBuffer.clear();
    return bits;
}

// The copy of a file that carries no described groups is its canonical text.
FileOutcome WithoutDescribedGroups(FileState& state) {
    state.TraceList.clear();
    state.Output = state.KeepOutput ? state.SourceBytes : std::string();
    return FileOutcome::Finished;
}

}  // namespace

FileOutcome ProcessWideFile(FileState& state) {
    carrier::WideView view = carrier::ViewWide(state.SourceBytes, state.TreeHeaders.get());
    state.SourceBytes = std::move(view.canonical);
    FileOutcome outcome = view.describedGroups ? ParseSourceBytes(state) : WithoutDescribedGroups(state);
    // The described groups of a file whose parse stops short are given up
    // (the parse leaves no trace of them); its wide choices do not rest on them.
    if (outcome == FileOutcome::Unfinished) {
        state.ParseUnfinished = 0;
        outcome = WithoutDescribedGroups(state);
    }
    if (outcome != FileOutcome::Finished) return outcome;
    const int32_t bits = carrier::CapacityBits(view.radices);
    state.TotalBits += bits;
    if (state.OpMode == kOpRead) state.ResultBits += carrier::BitsOfForms(view.radices, view.found);
    if (state.OpMode == kOpWrite) {
        const auto forms = carrier::FormsOfBits(view.radices, TakeMessageBits(state, bits));
        if (state.KeepOutput) state.Output = carrier::WriteWide(view, state.Output, forms);
    }
    return outcome;
}

}  // namespace tessel
