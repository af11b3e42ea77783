/*
 * Takes one source file from disk to a parsed result. The bytes are read whole and then go either
 * to the wide carrier's own routine or through masking and the parser, all of which share one
 * FileState. Callers set the mode, message and paths in that state first and collect the counts,
 * bits and copy from it afterwards.
 */
#include "pipeline/FilePipeline.h"

#include <optional>
#include <utility>

#include "parser/TopLevelParser.h"
#include "pipeline/WideFilePipeline.h"
#include "platform/FileServices.h"
#include "prep/Masking.h"

namespace tessel {

namespace {

// Releases the masked text and the source bytes when the parse is over,
// however it ended.
class SourceTextRelease {
public:
    explicit SourceTextRelease(FileState& state) : state_(state) {}
    ~SourceTextRelease() {
        // Swapping with an empty temporary gives the memory back, where clear() could keep the
        // capacity.
        std::string().swap(state_.SourceText);
        std::string().swap(state_.SourceBytes);
    }
    SourceTextRelease(const SourceTextRelease&) = delete;
    SourceTextRelease& operator=(const SourceTextRelease&) = delete;

private:
    FileState& state_;
};

// Room for the copy up front: a rewrite differs from its source by a few
// line ends, so the copy rarely grows past it.
void ReserveOutput(FileState& state) {
    state.Output.clear();
    // A source of 1600 bytes reserves 1600 + 100 + 64 = 1764.
    if (state.KeepOutput) state.Output.reserve(state.SourceBytes.size() + state.SourceBytes.size() / 16 + 64);
}

// The counters are saved before the parse and put back if it stops early; cutting ResultBits to
// its old length keeps bits gathered earlier. Output is not rolled back.
void ParseKeepingOnlyFinished(FileState& state) {
    const uint32_t savedMessagePos = state.MessagePos;
    const int32_t savedTotalBits = state.TotalBits;
    const size_t savedResultSize = state.ResultBits.size();
    ParseTranslationUnit(state);
    if (state.ParseUnfinished == 0) return;
    state.MessagePos = savedMessagePos;
    state.TotalBits = savedTotalBits;
    state.ResultBits.resize(savedResultSize);
}

}  // namespace

FileOutcome ProcessFile(FileState& state) {
    ResetFileState(state);
    // Declared before the read, so every return below releases the text too.
    SourceTextRelease release(state);
    std::optional<std::string> source = ReadRegularFile(state.CurrentFileName, kMaxSourceSize, state.MustExist);
    if (!source) return FileOutcome::Skipped;
    state.SourceBytes = std::move(*source);
    if (state.Carrier == CarrierKind::Wide) return ProcessWideFile(state);
    return ParseSourceBytes(state);
}

FileOutcome ParseSourceBytes(FileState& state) {
    if (!MaskSource(state)) return FileOutcome::Skipped;
    ReserveOutput(state);
    state.TraceList.clear();
    ParseKeepingOnlyFinished(state);
    return state.ParseUnfinished == 0 ? FileOutcome::Finished : FileOutcome::Unfinished;
}

SingleFileResult RunSingleFile(FileState& state, int32_t opMode, const std::string& path,
                               const std::string& message) {
    state.OpMode = opMode;
    state.Message = message;
    state.MessagePos = 0;
    state.TotalBits = 0;
    state.ResultBits.clear();
    state.CurrentFileName = path;
    state.SourceFileName = path;

    SingleFileResult result;
    result.Outcome = ProcessFile(state);
    // Both counters started at zero, so they describe this file alone.
    result.TotalBits = state.TotalBits;
    result.MessagePos = state.MessagePos;
    result.ParseUnfinished = state.ParseUnfinished;
    result.Output = std::move(state.Output);
    result.Bits = std::move(state.ResultBits);
    state.Message = {};
    return result;
}

}  // namespace tessel
