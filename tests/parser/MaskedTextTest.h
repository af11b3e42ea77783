#pragma once
// A processing state over a given masked text, for the recognizer tests.
#include <gtest/gtest.h>

#include <string>

#include "parser/Scanner.h"
#include "state/FileState.h"

namespace tessel::testing {

class MaskedTextTest : public ::testing::Test {
protected:
    void Load(const std::string& text) {
        state.SourceText = text;
        state.SourceLength = static_cast<int32_t>(text.size());
        state.TraceList.clear();
        state.NestingDepth = 0;
    }
    // The lexeme after the first word (or sign) of the text.
    Tlexemma FirstLexeme() const {
        Tlexemma lexeme;
        ReadWord(state.SourceText, lexeme);
        if (lexeme.text.empty()) ReadSign(state.SourceText, lexeme);
        return lexeme;
    }
    // What is left to read after the lexeme.
    std::string Rest(const Tlexemma& lexeme) const {
        return state.SourceText.substr(static_cast<size_t>(lexeme.position));
    }

    FileState state;
};

}  // namespace tessel::testing
