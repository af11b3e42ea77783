#pragma once
// The tokens of a C or C++ source as the wide carrier sees them, read from
// the source bytes themselves by the same lexer as the masking: comments and
// directives are passed over, literals are whole tokens, so nothing inside
// one is ever taken for code.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "carrier/WordSet.h"
#include "prep/Lexer.h"

namespace tessel::carrier {

using TokenKind = tessel::TokenKind;
using Token = tessel::Token;

struct Tokens {
    std::string_view text;
    std::vector<Token> list;
    // For every bracket token, the index of its partner; -1 elsewhere.
    std::vector<int32_t> partner;
    std::vector<int32_t> directives;          // where each directive begins (its '#')
    std::vector<int32_t> directiveEnds;       // just after each one's last byte, its line end excluded
    std::vector<bool> directiveConditional;   // #if, #ifdef, ... #else, #endif
    OwnedWordSet macros;  // the names the file #defines
    // When list holds one configuration of the file: the tokens of every
    // branch, whose declarations the file still makes in the others.
    std::vector<Token> everyBranch;
    bool readable = false;  // false: the lexer could not be sure of the bytes
    bool complete = false;  // false: a construct could not be followed

    // Every token lies within the text.
    std::string_view Text(int32_t i) const {
        const Token& t = list[static_cast<size_t>(i)];
        return {text.data() + t.begin, static_cast<size_t>(t.end - t.begin)};
    }
    // Asked of nearly every token by every family: compared in place, byte by
    // byte, as spellings are a few bytes long.
    bool Is(int32_t i, std::string_view spelling) const {
        if (i < 0 || i >= Size()) return false;
        const Token& t = list[static_cast<size_t>(i)];
        if (static_cast<size_t>(t.end - t.begin) != spelling.size()) return false;
        for (size_t k = 0; k < spelling.size(); ++k)
            if (text[static_cast<size_t>(t.begin) + k] != spelling[k]) return false;
        return true;
    }
    TokenKind Kind(int32_t i) const { return list[static_cast<size_t>(i)].kind; }
    int32_t Partner(int32_t i) const { return partner[static_cast<size_t>(i)]; }
    int32_t Size() const { return static_cast<int32_t>(list.size()); }
    bool DirectiveBetween(int32_t from, int32_t to) const;
    // The first token that begins at or after a byte offset.
    int32_t FirstAt(int32_t offset) const;
    // Directive k, from its '#' to its end (its line end excluded).
    std::string_view Directive(size_t k) const {
        const auto begin = static_cast<size_t>(directives[k]);
        return text.substr(begin, static_cast<size_t>(directiveEnds[k]) - begin);
    }
};

// Bytes that C and C++ (or trigraphs) read apart, a splice inside a token, an
// unclosed literal or comment and unbalanced brackets leave the result
// incomplete.
Tokens Tokenize(std::string_view text);

// Pairs the brackets of tokens.list; false when they do not balance.
bool PairBrackets(Tokens& tokens);

}  // namespace tessel::carrier
