/*
 * Moves the shared cursor CurLex over the pieces of a declarator, gathering the text that is kept
 * into the caller's strings and passing over bracketed groups and literals.
 */
#include "parser/DeclaratorReading.h"

#include "parser/ParseCursor.h"
#include "parser/KeywordConstructs.h"
#include "parser/Scanner.h"

namespace tessel {

bool ReadPointerPrefix(FileState& state, const std::string& sign, std::string& name) {
    Tlexemma& lex = state.CurLex;
    name = sign.substr(0, 1);
    while (true) {
        ReadSign(state.SourceText, lex);
        if (lex.text.empty()) return false;
        name += lex.text[0];
        if (IsWordChar(static_cast<unsigned char>(lex.text[0]))) break;
        if (AtEnd(state)) return false;
    }
    // ReadSign took the name's first character on its own; the word is the rest.
    ReadWord(state.SourceText, lex);
    name += lex.text;
    return true;
}

void GatherQualifiedName(FileState& state, std::string& name, std::string& sign) {
    Tlexemma& lex = state.CurLex;
    name += sign;
    while (true) {
        ReadSign(state.SourceText, lex);
        if (lex.text.empty() || lex.text[0] == '(' || lex.text[0] == ';') break;
        // ReadSign yields a word one character at a time, so "A" with "::" grows letter by letter
        // to "A::run" before "(" stops it.
        name += lex.text;
        if (AtEnd(state)) break;
    }
    sign = lex.text;
}

void SkipGroups(FileState& state) {
    Tlexemma& lex = state.CurLex;
    std::string group;
    // ReadBracketed leaves group empty and the cursor in place when the lexeme opens nothing,
    // which ends the loop after both groups of "(a)[2]".
    do ReadBracketed(state, lex.text, lex, group);
    while (!group.empty() && !AtEnd(state));
}

void ReadInitializer(FileState& state, std::string& name) {
    Tlexemma& lex = state.CurLex;
    name += "=";
    while (true) {
        ReadSign(state.SourceText, lex);
        // Groups go first, so that the comma inside "f(a, b), c" does not end the initializer;
        // name gains "=f".
        SkipGroups(state);
        if (lex.text.empty() || StartsWithOneOf(lex.text, ",;") || AtEnd(state)) return;
        name += lex.text;
    }
}

}  // namespace tessel
