#include "pipeline/Drivers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "pipeline/FilePipeline.h"
#include "pipeline/MessageBits.h"
#include "pipeline/OrderedWorkers.h"
#include "pipeline/TreeHeaders.h"
#include "platform/Errors.h"
#include "platform/FileServices.h"
#include "platform/StagedFile.h"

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

// What one file's worker hands back.
struct FileResult {
    FileOutcome outcome = FileOutcome::Skipped;
    int32_t bits = 0;
    uint32_t messageBitsTaken = 0;
    std::string resultBits;
    std::vector<std::string> traces;
    std::vector<std::string> messages;
    std::optional<StagedFile> copy;  // a write's finished copy, not yet in place
};

// What a file's worker is given besides the file: shared and read-only.
struct FileJob {
    int32_t opMode = 0;
    CarrierKind carrier = CarrierKind::Basic;
    std::string_view message;
    std::vector<uint32_t> messageStarts;  // a write: where each file's bits begin
    std::string destination;               // a write: the pass's copies go here
    int pass = 0;
    Layout layout = Layout::Classic;
    CopyTarget treeTarget;  // a tree's write: where each source's copy goes
    bool keepTrace = false;
    const std::unordered_set<std::string>* found = nullptr;  // the selection's FoundFiles
    std::shared_ptr<const safety::HeaderTypes> headers;     // a tree's headers, whose types its sources use
};

// A write's copy of a file. A tree keeps every source, rewritten only when
// it carries part of the message.
std::optional<StagedFile> CopyOf(const FileJob& job, const std::string& path, const FileState& file,
                                 const FileResult& result) {
    const bool finished = result.outcome == FileOutcome::Finished;
    if (!job.treeTarget) {
        if (!finished) return std::nullopt;
        return StagedFile(RewrittenFileName(job.destination, job.pass, path), file.Output);
    }
    if (finished && result.messageBitsTaken > 0) return StagedFile(job.treeTarget(path), file.Output);
    return StagedFile(job.treeTarget(path), ReadFileBytes(path));
}

FileResult ProcessEntry(const FileJob& job, const std::string& path, size_t index) {
    const uint32_t messageStart = job.messageStarts.empty() ? 0 : job.messageStarts[index];
    // Its tables are large for a stack; every member has its initializer, so
    // the zeroing of a value-initialization is not needed.
    auto file = std::make_unique_for_overwrite<FileState>();
    file->OpMode = job.opMode;
    file->Carrier = job.carrier;
    file->Message = job.message;
    file->MessagePos = messageStart;
    file->KeepTrace = job.keepTrace;
    file->KeepOutput = job.opMode == kOpWrite;
    file->OutputLayout = job.layout;
    file->CurrentFileName = path;
    file->SourceFileName = path;
    file->MustExist = job.found != nullptr && job.found->count(path) != 0;
    file->TreeHeaders = job.headers;
    FileResult result;
    result.outcome = ProcessFile(*file);
    result.bits = file->TotalBits;
    result.messageBitsTaken = file->MessagePos - messageStart;
    result.resultBits = std::move(file->ResultBits);
    result.traces = std::move(file->TraceList);
    result.messages = std::move(file->Messages);
    if (job.opMode == kOpWrite) result.copy = CopyOf(job, path, *file, result);
    return result;
}

// Steps 1 to 4 and the trace of the file at FileIndex, as the window sees them.
void ShowFileDone(ProcessingState& state, ProgressBar& progress, FileResult& result) {
    const auto count = static_cast<int32_t>(state.FileList.size());
    state.Ui.PumpMessages();
    progress.SetPosition(ProgressPosition(state.FileIndex, count));
    ++state.FileIndex;
    for (const std::string& line : result.traces) {
        state.Ui.TraceAdded(line);
        state.Ui.PumpMessages();
    }
    for (const std::string& text : result.messages) state.Ui.ShowMessage(text);
    if (result.outcome != FileOutcome::Skipped) state.TraceList = std::move(result.traces);
    state.TotalBits += result.bits;
    state.MessagePos += result.messageBitsTaken;
}

// Ends the operation between two files once a stop is requested; what was
// not yet collected is dropped on the way out, as after any error.
void StopIfRequested(const ProcessingState& state) {
    if (state.StopRequested != nullptr && *state.StopRequested) throw Interrupted();
}

// Runs job over the whole file list and hands every file's result to
// collect in list order.
template <typename Collect>
void RunJob(ProcessingState& state, FileJob job, Collect collect) {
    job.found = &state.FoundFiles;
    job.carrier = state.Carrier;
    job.headers = ReadTreeHeaders(state.FileList);
    RunInOrder<FileResult>(
        state.FileList.size(), state.Jobs,
        [&](size_t i) { return ProcessEntry(job, state.FileList[i], i); },
        [&](size_t, FileResult& result) {
            StopIfRequested(state);
            collect(result);
        },
        [&] {
            StopIfRequested(state);
            state.Ui.PumpMessages();
        });
}

// Runs the pipeline over the whole file list; afterDone is called for every
// file in list order.
template <typename AfterDone>
void RunFileList(ProcessingState& state, ProgressBar& progress, FileJob job,
                 AfterDone afterDone) {
    state.FileIndex = 0;
    job.keepTrace = state.Ui.WantsTrace();
    RunJob(state, job, [&](FileResult& result) {
        ShowFileDone(state, progress, result);
        afterDone(result);
    });
}

// Where each file's part of the message begins: the bits of the files
// before it, found side by side before anything is written.
struct Measure {
    std::vector<uint32_t> starts;
    int64_t bits = 0;  // what the whole list carries
};

Measure MeasureFileList(ProcessingState& state) {
    FileJob measure;
    measure.opMode = kOpCapacity;
    Measure measured;
    std::vector<uint32_t>& starts = measured.starts;
    uint32_t next = state.MessagePos;
    RunJob(state, measure, [&](const FileResult& result) {
        starts.push_back(next);
        next = static_cast<uint32_t>(std::min<uint64_t>(
            uint64_t{next} + static_cast<uint64_t>(result.bits), state.MessageLength));
        measured.bits += result.bits;
    });
    return measured;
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

// What a write's worker is given: the message and where each file's part of
// it begins.
FileJob WriteJob(const ProcessingState& state, std::vector<uint32_t> messageStarts) {
    FileJob job;
    job.opMode = kOpWrite;
    job.message = state.Message;
    job.messageStarts = std::move(messageStarts);
    job.layout = state.OutputLayout;
    return job;
}

// One pass: every file's copy is made side by side and put in place in list
// order, so that after an error no later file's copy is there.
void RunPass(ProcessingState& state, ProgressBar& progress, int pass) {
    FileJob job = WriteJob(state, MeasureFileList(state).starts);
    job.destination = state.Ui.DestinationFolder();
    job.pass = pass;
    // No copy ever replaces one of the pass's sources (the destination may be
    // a source folder that holds such a name).
    const FileIdentities sources(state.FileList);
    RunFileList(state, progress, job, [&](FileResult& result) {
        if (!result.copy) return;
        if (sources.Holds(result.copy->target()))
            throw IoError(result.copy->target(), "refusing to replace a source file of this operation");
        result.copy->Commit();
    });
}

void RunPasses(ProcessingState& state, ProgressBar& progress) {
    int pass = 0;
    bool continues = true;
    do {
        RunPass(state, progress, pass);
        continues = !MessageIncomplete(state) || UserContinues(state);
        ++pass;
    } while (MessageIncomplete(state) && continues);
}

void StartWrite(ProcessingState& state, const std::string& message) {
    state.MessagePos = 0;
    state.TotalBits = 0;
    state.OpMode = kOpWrite;
    SetMessage(state, message);
}

}  // namespace

void DetermineCapacity(ProcessingState& state, ProgressBar& progress) {
    ProgressShown shown(progress);
    state.OpMode = kOpCapacity;
    state.TotalBits = 0;
    FileJob job;
    job.opMode = kOpCapacity;
    RunFileList(state, progress, job, [](FileResult&) {});
    state.Ui.ShowMessage("Capacity=" + std::to_string(state.TotalBits));
}

void ReadStegoMessage(ProcessingState& state, ProgressBar& progress, ResultField& resultField) {
    ProgressShown shown(progress);
    state.MessagePos = 0;
    state.TotalBits = 0;
    state.OpMode = kOpRead;
    FileJob job;
    job.opMode = kOpRead;
    std::string bits;
    RunFileList(state, progress, job, [&](FileResult& result) { bits += result.resultBits; });
    ShowResultBits(bits, resultField);
    state.Ui.ShowMessage("Reading complited. Size=" + std::to_string(state.TotalBits) + " bit");
}

void WriteStegoMessage(ProcessingState& state, ProgressBar& progress, const std::string& message) {
    ProgressShown shown(progress);
    StartWrite(state, message);
    RunPasses(state, progress);
    if (!MessageIncomplete(state)) state.Ui.ShowMessage("Message was completely written.");
}

bool WriteStegoTreeSources(ProcessingState& state, ProgressBar& progress, const std::string& message,
                           const CopyTarget& target, const std::function<void()>& prepare) {
    ProgressShown shown(progress);
    StartWrite(state, message);
    Measure measured = MeasureFileList(state);
    if (measured.bits < state.MessageLength) {
        state.Ui.ShowMessage("The message needs " + std::to_string(state.MessageLength) +
                             " bits; the tree holds " + std::to_string(measured.bits) + ".");
        return false;
    }
    prepare();
    FileJob job = WriteJob(state, std::move(measured.starts));
    job.treeTarget = target;
    RunFileList(state, progress, job, [](FileResult& result) { result.copy->Commit(); });
    return true;
}

std::string RewrittenFileName(const std::string& folder, int pass, const std::string& sourcePath) {
    char number[16];
    std::snprintf(number, sizeof number, "%04X", static_cast<unsigned>(pass));
    return (fs::path(folder) / (std::string(number) + "_" + fs::path(sourcePath).filename().string()))
        .string();
}

}  // namespace tessel
