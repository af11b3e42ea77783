#include "pipeline/Drivers.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "pipeline/FilePipeline.h"
#include "pipeline/MessageFiles.h"
#include "pipeline/TempFiles.h"
#include "platform/Errors.h"
#include "platform/FileServices.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPartlyWrittenQuestion = "Only part of mesage was written.Continue ?";

// Shows the bar for the lifetime of an operation and hides it however the
// operation ends, so the calling window stays usable after an error.
class ProgressShown {
public:
    explicit ProgressShown(ProgressBar& progress) : progress_(progress) { progress_.Show(); }
    ~ProgressShown() { progress_.Hide(); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    ProgressBar& progress_;
};

// index * 100 / count, an exact half going to the even neighbour.
int ProgressPosition(int32_t index, int32_t count) {
    const int64_t scaled = int64_t{index} * 100;
    int64_t quotient = scaled / count;
    const int64_t twiceRemainder = 2 * (scaled % count);
    if (twiceRemainder > count || (twiceRemainder == count && quotient % 2 != 0)) ++quotient;
    return static_cast<int>(quotient);
}

// Steps 1 to 4 of the per-file pipeline for the entry at FileIndex.
void StartNextEntry(ProcessingState& state, ProgressBar& progress, int32_t count) {
    state.Ui.PumpMessages();
    state.CurrentFileName = state.FileList[static_cast<size_t>(state.FileIndex)];
    state.SourceFileName = state.CurrentFileName;
    progress.SetPosition(ProgressPosition(state.FileIndex, count));
    ++state.FileIndex;
}

// Runs the pipeline over the whole file list; afterFinished is called for
// every file whose parse reached its end.
template <typename AfterFinished>
void RunFileList(ProcessingState& state, ProgressBar& progress, AfterFinished afterFinished) {
    const auto count = static_cast<int32_t>(state.FileList.size());
    state.FileIndex = 0;
    while (state.FileIndex < count) {
        StartNextEntry(state, progress, count);
        if (ProcessCurrentFile(state) == FileOutcome::Finished) afterFinished();
    }
}

void RunFileList(ProcessingState& state, ProgressBar& progress) {
    RunFileList(state, progress, [] {});
}

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// A rewritten copy must never replace one of the operation's own sources,
// e.g. when the destination is a source folder that holds such a name.
void RefuseToReplaceSource(const ProcessingState& state, const std::string& target) {
    std::error_code ec;
    if (!fs::exists(target, ec)) return;
    for (const std::string& source : state.FileList) {
        if (IsSameFile(source, target))
            throw IoError(target, "refusing to replace a source file of this operation");
    }
}

// Step 16: the finished output goes to the destination under the pass name.
// A failed copy would lose the message characters the file carried.
void CopyOutputToDestination(ProcessingState& state, int pass) {
    const std::string target =
        RewrittenFileName(state.Ui.DestinationFolder(), pass, state.CurrentFileName);
    RefuseToReplaceSource(state, target);
    std::string error;
    if (!CopyFileOver(state.OutputFileName, target, error)) throw IoError(target, error);
}

bool MessageIncomplete(const ProcessingState& state) {
    return state.MessagePos < state.MessageLength;
}

// After an incomplete pass: whether the user wants to go on, and has chosen
// the sources of the next pass.
bool UserContinues(ProcessingState& state) {
    const bool yes = state.Ui.AskYesNo(kPartlyWrittenQuestion);
    state.Ui.PumpMessages();
    if (!yes) return false;
    state.DialogAccepted = 0;
    state.Ui.ChooseSources(state);
    return state.DialogAccepted != 0;
}

void RunPasses(ProcessingState& state, ProgressBar& progress) {
    int pass = 0;
    bool continues = true;
    do {
        RunFileList(state, progress, [&] { CopyOutputToDestination(state, pass); });
        continues = !MessageIncomplete(state) || UserContinues(state);
        ++pass;
    } while (MessageIncomplete(state) && continues);
}

}  // namespace

void DetermineCapacity(ProcessingState& state, ProgressBar& progress) {
    ProgressShown shown(progress);
    state.OpMode = kOpCapacity;
    state.OutputFileName = MakeTempFileName();
    TempFileRemover output(state.OutputFileName);
    state.TotalBits = 0;
    RunFileList(state, progress);
    state.Ui.ShowMessage("Capacity=" + std::to_string(state.TotalBits));
}

void ReadStegoMessage(ProcessingState& state, ProgressBar& progress, ResultField& resultField) {
    ProgressShown shown(progress);
    state.MessagePos = 0;
    state.TotalBits = 0;
    state.OpMode = kOpRead;
    {
        state.MessageFileName = MakeTempFileName();
        TempFileRemover messageFile(state.MessageFileName);
        state.OutputFileName = MakeTempFileName();
        TempFileRemover output(state.OutputFileName);
        RunFileList(state, progress);
        ShowResultFile(state.MessageFileName, resultField);
    }
    state.Ui.ShowMessage("Reading complited. Size=" + std::to_string(state.TotalBits) + " bit");
}

void WriteStegoMessage(ProcessingState& state, ProgressBar& progress, const std::string& message) {
    ProgressShown shown(progress);
    {
        state.OutputFileName = MakeTempFileName();
        TempFileRemover output(state.OutputFileName);
        state.MessagePos = 0;
        state.TotalBits = 0;
        state.OpMode = kOpWrite;
        state.MessageFileName = MakeTempFileName();
        TempFileRemover messageFile(state.MessageFileName);
        WriteMessageFile(state, state.MessageFileName, message);
        RunPasses(state, progress);
    }
    if (!MessageIncomplete(state)) state.Ui.ShowMessage("Message was completely written.");
}

std::string RewrittenFileName(const std::string& folder, int pass, const std::string& sourcePath) {
    char number[16];
    std::snprintf(number, sizeof number, "%04X", static_cast<unsigned>(pass));
    return (fs::path(folder) / (std::string(number) + "_" + fs::path(sourcePath).filename().string()))
        .string();
}

}  // namespace tessel
