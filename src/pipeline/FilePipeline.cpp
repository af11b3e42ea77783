#include "pipeline/FilePipeline.h"

#include "output/uvivod.h"
#include "parser/TopLevelParser.h"
#include "pipeline/MessageFiles.h"
#include "pipeline/TempFiles.h"
#include "platform/FileServices.h"
#include "prep/preprocc.h"

namespace tessel {

namespace {

// Releases the masked text and the source bytes when the parse is over,
// however it ended.
class SourceTextRelease {
public:
    explicit SourceTextRelease(ProcessingState& state) : state_(state) {}
    ~SourceTextRelease() {
        std::string().swap(state_.SourceText);
        std::string().swap(state_.SourceBytes);
    }
    SourceTextRelease(const SourceTextRelease&) = delete;
    SourceTextRelease& operator=(const SourceTextRelease&) = delete;

private:
    ProcessingState& state_;
};

// Parses the loaded text; a file that stops early gives back its bits, its
// message characters and, in a read, the bits it appended to the result.
void ParseKeepingOnlyFinished(ProcessingState& state) {
    const uint32_t savedMessagePos = state.MessagePos;
    const int32_t savedTotalBits = state.TotalBits;
    const int64_t savedResultSize = state.OpMode == kOpRead ? FileSize(state.MessageFileName) : 0;
    {
        SourceTextRelease release(state);
        ParseTranslationUnit(state);
    }
    if (state.ParseUnfinished == 0) return;
    state.MessagePos = savedMessagePos;
    state.TotalBits = savedTotalBits;
    if (state.OpMode == kOpRead) TruncateFile(state.MessageFileName, savedResultSize);
}

}  // namespace

FileOutcome ProcessCurrentFile(ProcessingState& state) {
    ResetFileState(state);
    state.MaskedFileName = MakeTempFileName();
    TempFileRemover maskedCopy(state.MaskedFileName);
    DeleteFileQuietly(state.MaskedFileName);
    if (!FileExists(state.CurrentFileName) || !MaskSource(state, state.CurrentFileName))
        return FileOutcome::Skipped;
    LoadMaskedSource(state, state.MaskedFileName);
    LoadSourceBytes(state);
    if (state.OpMode == kOpCapacity || state.OpMode == kOpWrite) DeleteFileQuietly(state.OutputFileName);
    state.TraceList.clear();
    ParseKeepingOnlyFinished(state);
    return state.ParseUnfinished == 0 ? FileOutcome::Finished : FileOutcome::Unfinished;
}

SingleFileResult RunSingleFile(ProcessingState& state, int32_t opMode, const std::string& path,
                               const std::string& message) {
    state.OpMode = opMode;
    state.TotalBits = 0;
    state.MessagePos = 0;
    state.OutputFileName = MakeTempFileName();
    TempFileRemover output(state.OutputFileName);
    state.MessageFileName = MakeTempFileName();
    TempFileRemover messageFile(state.MessageFileName);
    if (opMode == kOpWrite) WriteMessageFile(state, state.MessageFileName, message);
    state.CurrentFileName = path;
    state.SourceFileName = path;

    SingleFileResult result;
    result.Outcome = ProcessCurrentFile(state);
    result.TotalBits = state.TotalBits;
    result.MessagePos = state.MessagePos;
    result.ParseUnfinished = state.ParseUnfinished;
    if (FileExists(state.OutputFileName)) result.Output = ReadFileBytes(state.OutputFileName);
    if (opMode == kOpRead) result.Bits = ReadFileBytes(state.MessageFileName);
    return result;
}

}  // namespace tessel
