#pragma once
// The platform of the command line: messages on stdout, questions and the
// source chooser answered from --next paths or an interactive terminal.
#include <deque>
#include <string>

#include "cli/TerminalProgressBar.h"
#include "pipeline/MessageBits.h"
#include "platform/Platform.h"

namespace tessel::cli {

// The read result, printed as one line just before the closing message, as
// the window shows the field before its message box.
using TerminalResultField = HeldResultField;

struct TerminalOptions {
    std::string destination;
    std::deque<std::string> nextPaths;  // sources of the passes after the first
    bool trace = false;
    bool interactive = false;  // stdin and stderr are terminals
};

class TerminalPlatform : public Platform {
public:
    TerminalPlatform(TerminalOptions options, TerminalProgressBar& progress)
        : options_(std::move(options)), progress_(progress) {}

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void PumpMessages() override {}
    bool ChooseSources(ProcessingState& state) override;
    std::string DestinationFolder() override { return options_.destination; }
    void TraceAdded(const std::string& line) override;
    bool WantsTrace() const override { return options_.trace; }

    // The field whose text goes out before the next message.
    void ShowResultBeforeNextMessage(const TerminalResultField& field) { pendingResult_ = &field; }

private:
    std::string AskForPath();

    TerminalOptions options_;
    TerminalProgressBar& progress_;
    const TerminalResultField* pendingResult_ = nullptr;
};

}  // namespace tessel::cli
