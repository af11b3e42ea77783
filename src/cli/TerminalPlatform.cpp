/*
 * Answers an operation's requests with plain lines: results and messages on stdout, questions and
 * traces on stderr. Queued next paths stand in for a person. AskYesNo only looks at the queue and
 * ChooseSources takes its front, so one yes followed by one choice uses up one path.
 */
#include "cli/TerminalPlatform.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/Errors.h"
#include "state/ProcessingState.h"
#include "pipeline/SourceSelection.h"

namespace tessel::cli {

namespace {

// End of input gives an empty line, which counts as No to a question and as no path to the
// chooser.
std::string ReadAnswerLine() {
    std::string line;
    if (!std::getline(std::cin, line)) return "";
    return line;
}

bool IsYes(const std::string& answer) { return answer == "y" || answer == "Y" || answer == "yes"; }

}  // namespace

void TerminalPlatform::ShowMessage(const std::string& text) {
    progress_.Wipe();
    // The field is held by pointer and must live until this message. Clearing the pointer prints
    // it once.
    if (pendingResult_ != nullptr) {
        std::cout << pendingResult_->Text() << '\n';
        pendingResult_ = nullptr;
    }
    // std::endl flushes, so a failed write shows in the stream's state before the test below.
    std::cout << text << std::endl;
    if (!std::cout) ThrowIoError("standard output");  // the results are lost: not a success
}

// A pending --next path answers Yes; without one only a person at a terminal
// can say yes, and a script gets No.
bool TerminalPlatform::AskYesNo(const std::string& text) {
    if (!options_.nextPaths.empty()) return true;
    progress_.Wipe();
    if (!options_.interactive) {
        std::cerr << text << '\n';
        return false;
    }
    std::cerr << text << " [y/N] " << std::flush;
    return IsYes(ReadAnswerLine());
}

bool TerminalPlatform::ChooseSources(ProcessingState& state) {
    std::string path;
    if (!options_.nextPaths.empty()) {
        path = options_.nextPaths.front();
        options_.nextPaths.pop_front();
    } else if (options_.interactive) {
        path = AskForPath();
    }
    // With an error code exists() does not throw; a path that cannot be examined is treated as
    // missing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        if (!path.empty()) std::cerr << "No such file or folder: " << path << '\n';
        state.DialogAccepted = 0;
        return false;
    }
    SelectSourcePath(state, path);
    return true;
}

std::string TerminalPlatform::AskForPath() {
    std::cerr << "Sources of the next pass (file or folder): " << std::flush;
    return ReadAnswerLine();
}

void TerminalPlatform::TraceAdded(const std::string& line) {
    // Returns before the wipe, so the progress line stays when tracing is off.
    if (!options_.trace) return;
    progress_.Wipe();
    std::cerr << line << '\n';
}

}  // namespace tessel::cli
