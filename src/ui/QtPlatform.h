#pragma once
// The platform of the desktop window: message boxes, the Yes/No question, the
// event loop's pending messages, and the two choosers.
#include "platform/Platform.h"

namespace tessel {

struct Windows;

class QtPlatform : public Platform {
public:
    // The windows are created after the state that needs the platform.
    void AttachWindows(Windows& windows) { windows_ = &windows; }

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void PumpMessages() override;
    bool ChooseSources(ProcessingState& state) override;
    std::string DestinationFolder() override;
    bool WantsTrace() const override { return false; }  // the window shows no trace

private:
    Windows* windows_ = nullptr;
};

}  // namespace tessel
