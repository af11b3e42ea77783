#pragma once
// The message of a write and the bits of a read, held in memory.
#include <string>

#include "state/ProcessingState.h"

namespace tessel {

// The bits a write hides: Message and MessageLength.
void SetMessage(ProcessingState& state, const std::string& message);

// A result field that only holds its text, for a read shown other than in a window.
class HeldResultField : public ResultField {
public:
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

// Appends the bits read to the result field's text.
void ShowResultBits(const std::string& bits, ResultField& resultField);

}  // namespace tessel
