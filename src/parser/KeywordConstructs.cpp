#include "parser/KeywordConstructs.h"

#include <string_view>

#include "output/OutputWriter.h"
#include "parser/ParseCursor.h"
#include "parser/Scanner.h"

namespace tessel {

using namespace std::string_view_literals;

namespace {

bool IsQuote(std::string_view text) { return StartsWithOneOf(text, "'\""); }

// Reads signs until the lexeme is target or the text ends.
void ReadSignsUntil(std::string_view source, Tlexemma& lexeme, std::string_view target) {
    while (lexeme.text != target && !AtEnd(source, lexeme)) ReadSign(source, lexeme);
}

// Reads signs until a ";" at nesting 0, counting the signs whose first
// character is in opens or closes. Tells whether any such sign was read.
bool SkipCountingBrackets(std::string_view source, Tlexemma& lexeme, std::string_view opens,
                          std::string_view closes) {
    int nesting = 0;
    bool seen = false;
    while (!(lexeme.text == ";"sv && nesting == 0) && !AtEnd(source, lexeme)) {
        ReadSign(source, lexeme);
        if (StartsWithOneOf(lexeme.text, opens)) {
            ++nesting;
            seen = true;
        } else if (StartsWithOneOf(lexeme.text, closes)) {
            --nesting;
            seen = true;
        }
    }
    return seen;
}

// Consumes the parenthesised group that follows a keyword, or only the
// first sign when that is not "(".
void SkipParenthesised(std::string_view source, Tlexemma& lexeme) {
    int nesting = 0;
    do {
        ReadSign(source, lexeme);
        if (StartsWithOneOf(lexeme.text, "(")) ++nesting;
        else if (StartsWithOneOf(lexeme.text, ")")) --nesting;
        else if (nesting != 0) PassRestOfWord(source, lexeme);
    } while (nesting != 0 && !AtEnd(source, lexeme));
}

bool SkipEnum(FileState& state, Tlexemma& lexeme) {
    TraceLine(state, "enum");
    SkipCountingBrackets(ScannedText(state), lexeme, "{", "}");
    return true;
}

// A class without any bracket is only a use of its name: not handled.
bool SkipClass(FileState& state, Tlexemma& lexeme) {
    TraceLine(state, "class");
    const int32_t afterKeyword = lexeme.position;
    if (SkipCountingBrackets(ScannedText(state), lexeme, "({", ")}")) return true;
    lexeme = Tlexemma{afterKeyword, "class"};
    return false;
}

bool SkipTypedef(FileState& state, Tlexemma& lexeme) {
    ReadSignsUntil(ScannedText(state), lexeme, ";");
    return true;
}

// The namespace body is left to the caller, which parses it as top level.
bool SkipNamespaceHead(FileState& state, Tlexemma& lexeme) {
    const std::string_view source = ScannedText(state);
    ReadWord(source, lexeme);
    ReadSign(source, lexeme);
    return true;
}

// extern before a declaration is dropped; extern before a linkage string
// skips to the first "}".
bool SkipExtern(FileState& state, Tlexemma& lexeme) {
    const std::string_view source = ScannedText(state);
    const int32_t afterKeyword = lexeme.position;
    ReadWord(source, lexeme);
    if (!lexeme.text.empty()) {
        lexeme.position = afterKeyword;
        return true;
    }
    std::string kind;
    while (lexeme.text != "}"sv && !AtEnd(source, lexeme)) {
        ReadSign(source, lexeme);
        SkipLiteral(source, lexeme, kind);
    }
    return true;
}

// Only a structure with a body is handled; a base list ends at ":" or "::".
bool SkipStruct(FileState& state, Tlexemma& lexeme) {
    const std::string_view source = ScannedText(state);
    TraceLine(state, "struct");
    const int32_t afterKeyword = lexeme.position;
    ReadWord(source, lexeme);
    const std::string tag(lexeme.text);
    ReadSign(source, lexeme);
    if (lexeme.text == ":"sv || lexeme.text == "::"sv) {
        std::string kind;
        do {
            SkipLiteral(source, lexeme, kind);
            ReadSign(source, lexeme);
        } while (!lexeme.text.empty() && !StartsWithOneOf(lexeme.text, ":;={") &&
                 !AtEnd(source, lexeme));
    }
    if (lexeme.text != "{"sv) {
        lexeme = Tlexemma{afterKeyword, "struct"};
        return false;
    }
    std::string body;
    ReadBracketed(state, "{", lexeme, body);
    TraceLine(state, "Struct ", tag);
    ReadSignsUntil(source, lexeme, ";");
    return true;
}

bool SkipJump(FileState& state, Tlexemma& lexeme, int& mark) {
    const std::string_view source = ScannedText(state);
    std::string kind;
    do {
        ReadSign(source, lexeme);
        PassRestOfWord(source, lexeme);
        SkipLiteral(source, lexeme, kind);
    } while (lexeme.text != ";"sv && !AtEnd(source, lexeme));
    mark = -1;
    return true;
}

bool SkipCatchOrAsm(FileState& state, Tlexemma& lexeme, int& mark) {
    mark = 1;
    SkipParenthesised(ScannedText(state), lexeme);
    return true;
}

// The controlled statement is skipped too, up to its ";" or in front of its
// block, which is left to the caller.
bool SkipControl(FileState& state, Tlexemma& lexeme, int& mark) {
    mark = -1;
    SkipParenthesised(ScannedText(state), lexeme);
    ReadWord(ScannedText(state), lexeme);
    if (HandleKeywordConstruct(state, lexeme, mark)) return true;
    SkipUntil(state, lexeme, ";");
    mark = -1;
    return true;
}

// Up to the first ";" outside braces, or through the first braced body (and
// one ";" right after it).
bool SkipTemplate(FileState& state, Tlexemma& lexeme) {
    const std::string_view source = ScannedText(state);
    ReadSign(source, lexeme);
    while (!AtEnd(source, lexeme)) {
        ReadSign(source, lexeme);
        if (lexeme.text == ";"sv) return true;
        if (lexeme.text != "{"sv) continue;
        int nesting = 1;
        while (nesting != 0 && !AtEnd(source, lexeme)) {
            ReadSign(source, lexeme);
            if (lexeme.text == "{"sv) ++nesting;
            else if (lexeme.text == "}"sv) --nesting;
        }
        const int32_t afterBody = lexeme.position;
        ReadSign(source, lexeme);
        if (lexeme.text != ";"sv) lexeme = Tlexemma{afterBody, "}"};
        return true;
    }
    return true;
}

bool SkipElse(FileState& state, Tlexemma& lexeme, int& mark) {
    SkipUntil(state, lexeme, ";");
    mark = -1;
    return true;
}

}  // namespace

bool HandleKeywordConstruct(FileState& state, Tlexemma& lexeme, int& mark) {
    NestingGuard guard(state);
    const std::string_view word = lexeme.text;
    if (word == "enum"sv) return SkipEnum(state, lexeme);
    if (word == "class"sv) return SkipClass(state, lexeme);
    if (word == "typedef"sv) return SkipTypedef(state, lexeme);
    if (word == "using"sv) return true;
    if (word == "namespace"sv) return SkipNamespaceHead(state, lexeme);
    if (word == "extern"sv) return SkipExtern(state, lexeme);
    if (word == "struct"sv) return SkipStruct(state, lexeme);
    if (word == "return"sv || word == "throw"sv) return SkipJump(state, lexeme, mark);
    if (word == "do"sv || word == "try"sv) {
        mark = 1;
        return true;
    }
    if (word == "catch"sv || word == "asm"sv) return SkipCatchOrAsm(state, lexeme, mark);
    if (word == "while"sv || word == "if"sv || word == "for"sv || word == "switch"sv)
        return SkipControl(state, lexeme, mark);
    if (word == "template"sv) return SkipTemplate(state, lexeme);
    if (word == "else"sv) return SkipElse(state, lexeme, mark);
    return false;
}

// Stops in front of a brace or a keyword construct, which stay unread.
void SkipUntil(FileState& state, Tlexemma& lexeme, std::string_view target) {
    NestingGuard guard(state);
    const std::string_view source = ScannedText(state);
    std::string kind;
    SkipLiteral(source, lexeme, kind);
    Tlexemma lastGood = lexeme;
    if (lexeme.text == target) return;
    do {
        ReadWord(source, lexeme);
        int ownMark = 0;
        if (HandleKeywordConstruct(state, lexeme, ownMark)) {
            lexeme = lastGood;
            return;
        }
        if (lexeme.text.empty()) ReadSign(source, lexeme);
        if (StartsWithOneOf(lexeme.text, "{}")) {
            lexeme = lastGood;
            return;
        }
        SkipLiteral(source, lexeme, kind);
        lastGood = lexeme;
        if (lexeme.text.empty() || lexeme.text == target) return;
    } while (!AtEnd(source, lexeme));
}

// Any closing bracket ends a group; nesting comes only from the recursion.
void ReadBracketed(FileState& state, std::string_view open, Tlexemma& lexeme,
                   std::string& groupText) {
    NestingGuard guard(state);
    const std::string_view source = ScannedText(state);
    groupText.clear();
    if (IsQuote(open)) {
        SkipLiteral(source, lexeme, groupText);
        ReadSign(source, lexeme);
        return;
    }
    if (!StartsWithOneOf(open, "([{")) return;
    std::string acc(open);
    do {
        ReadSign(source, lexeme);
        if (IsQuote(lexeme.text)) {
            std::string kind;
            SkipLiteral(source, lexeme, kind);
            acc += kind;
        }
        while (StartsWithOneOf(lexeme.text, "([{") && !AtEnd(source, lexeme)) {
            std::string inner;
            ReadBracketed(state, lexeme.text, lexeme, inner);
            acc += inner;
        }
        acc += lexeme.text;
    } while (!lexeme.text.empty() && !StartsWithOneOf(lexeme.text, ")]}") &&
             !AtEnd(source, lexeme));
    groupText = acc;
    ReadSign(source, lexeme);
}

}  // namespace tessel
