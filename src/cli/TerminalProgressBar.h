#pragma once
// A progress line on stderr, drawn only when it is wanted (a terminal).
#include "platform/Platform.h"

namespace tessel::cli {

class TerminalProgressBar : public ProgressBar {
public:
    explicit TerminalProgressBar(bool enabled) : enabled_(enabled) {}

    void Show() override {}
    void Hide() override { Wipe(); }
    void SetPosition(int position) override;
    // Clears the progress line, so that other output starts on a clean line;
    // the next position draws it again.
    void Wipe();

private:
    bool enabled_;
    bool drawn_ = false;
};

}  // namespace tessel::cli
