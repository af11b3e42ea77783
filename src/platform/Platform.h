#pragma once
// The one interface to what a windowing toolkit provides: message boxes, the
// Yes/No question, the message pump, progress bars, the source chooser and the
// destination folder of a write. Implemented by ui/ (Qt), cli/ and the tests.
#include <string>

namespace tessel {

struct ProcessingState;

class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(int position) = 0;  // 0..100
};

// The read dialog's result field.
class ResultField {
public:
    virtual ~ResultField() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual void PumpMessages() = 0;
    // Shows the source chooser modally. When accepted it has replaced the file
    // list and set DialogAccepted and SelectedPath; returns DialogAccepted != 0.
    virtual bool ChooseSources(ProcessingState& state) = 0;
    // The destination folder of a write, read at every copy.
    virtual std::string DestinationFolder() = 0;
    // Called with every trace line as it is added (the command line's --trace).
    virtual void TraceAdded(const std::string& /*line*/) {}
    // Whether TraceAdded is worth calling: the trace of a large file is large.
    virtual bool WantsTrace() const { return true; }
};

}  // namespace tessel
