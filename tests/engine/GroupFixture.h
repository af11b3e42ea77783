#pragma once
// Groups for engine tests: a file's state, and group tables built from small
// texts the way the body parser fills them.
#include <cctype>
#include <string>
#include <vector>

#include "output/OutputWriter.h"
#include "parser/SymbolTables.h"
#include "state/FileState.h"

namespace tessel::testing {

struct GroupFixture {
    std::string Output() const { return state.Output; }
    std::string Result() const { return state.ResultBits; }
    // The message of a write; kept here, since the state only views it.
    void SetMessage(const std::string& bits) {
        message = bits;
        state.Message = message;
        state.MessagePos = 0;
    }

    // Declarations "int name", in the given (source) order.
    void Declarations(const std::vector<std::string>& names) {
        state.GroupFlag = 0;
        AddGroupEntry(state, "", "", true);
        for (const auto& name : names) AddGroupEntry(state, "int", name, false);
    }

    // text is a run of statements "name=word+word;" with blanks before each;
    // it becomes the source file and the group table refers to it. As in the
    // parser, the first statement starts at its first non-blank byte (never
    // 0, which would not read as a head) and every later one right after the
    // previous ";".
    void Statements(const std::string& text) {
        state.SourceBytes = text;
        state.GroupFlag = 1;
        AddGroupEntry(state, "", "", true);
        size_t start = text.find_first_not_of(' ');
        while (start < text.size()) {
            const size_t semicolon = text.find(';', start);
            AddStatement(text, start, semicolon);
            start = semicolon + 1;
        }
    }

    FileState state;
    std::string message;

private:
    void AddStatement(const std::string& text, size_t start, size_t semicolon) {
        const size_t equals = text.find('=', start);
        std::vector<std::string> words = Words(text.substr(start, equals - start));
        AddGroupEntry(state, std::to_string(start), words.at(0), false);
        for (const auto& word : Words(text.substr(equals + 1, semicolon - equals - 1)))
            if (!std::isdigit(static_cast<unsigned char>(word[0]))) AddGroupEntry(state, "0", word, false);
        AddGroupEntry(state, "-1", std::to_string(semicolon), false);
    }

    static std::vector<std::string> Words(const std::string& text) {
        std::vector<std::string> words;
        std::string word;
        for (const char c : text + " ") {
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                word += c;
            } else if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        }
        return words;
    }
};

}  // namespace tessel::testing
