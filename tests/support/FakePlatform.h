#pragma once
// A scripted platform for tests: records every message, question, trace line
// and progress position; answers questions and choosers from queues.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "state/ProcessingState.h"
#include "platform/Platform.h"

namespace tessel::testing {

class FakeProgressBar : public ProgressBar {
public:
    void Show() override { visible = true; events.push_back("show"); }
    void Hide() override { visible = false; events.push_back("hide"); }
    void SetPosition(int position) override { positions.push_back(position); }

    bool visible = false;
    std::vector<std::string> events;
    std::vector<int> positions;
};

class FakeResultField : public ResultField {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override { text = value; }

    std::string text;
};

class FakePlatform : public Platform {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void PumpMessages() override { ++pumps; }
    // Each queued chooser is run on the state (it sets the file list and
    // DialogAccepted); with none left the chooser counts as cancelled.
    bool ChooseSources(ProcessingState& state) override {
        ++chooserCalls;
        if (choosers.empty()) return state.DialogAccepted != 0;
        auto chooser = std::move(choosers.front());
        choosers.pop_front();
        chooser(state);
        return state.DialogAccepted != 0;
    }
    std::string DestinationFolder() override { return destination; }
    void TraceAdded(const std::string& line) override { traces.push_back(line); }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<bool> answers;
    std::deque<std::function<void(ProcessingState&)>> choosers;
    std::vector<std::string> traces;
    std::string destination;
    int pumps = 0;
    int chooserCalls = 0;
};

}  // namespace tessel::testing
