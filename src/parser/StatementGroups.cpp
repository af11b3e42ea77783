/*
 * Walks a function body and gathers runs of simple assignments in GroupTable until another
 * statement ends the run and ApplyGroupOperation is called. ReadAssignment enters the names,
 * ParseAssignment keeps or withdraws them, and ParseStatementGroups drives both through the shared
 * cursor CurLex. An accepted assignment moves OutPos past itself without a copy; where
 * ApplyGroupOperation returns false, CopyUpToCursor runs instead.
 */
#include "parser/StatementGroups.h"

#include <string_view>

#include "engine/GroupCoder.h"
#include "output/OutputWriter.h"
#include "parser/DeclaratorReading.h"
#include "parser/ParseCursor.h"
#include "parser/KeywordConstructs.h"
#include "parser/Scanner.h"
#include "parser/SymbolTables.h"
#include "prep/Directives.h"

namespace tessel {

using namespace std::string_view_literals;

namespace {

// Reads the expression of "word =" through its ";", entering every word that
// does not begin with a digit. False when a name is not in the scope.
bool ReadAssignment(FileState& state, std::string_view word, int32_t start,
                    std::string& expression) {
    Tlexemma& lex = state.CurLex;
    bool listed = true;
    // The info field tells the entries apart: for "a = b + 1;" at offset 100 the group gains
    // ("100", a), ("0", b) and finally ("-1", 109), the offset of the ";".
    AddGroupEntry(state, std::to_string(start), word, false);
    if (FindScopeName(state, word) == 0) listed = false;
    while (lex.text != ";"sv && !AtEnd(state)) {
        ReadWord(state.SourceText, lex);
        SkipNumber(state.SourceText, lex);
        if (lex.text.empty()) {
            ReadSign(state.SourceText, lex);
        } else if (!IsDigit(lex.text[0])) {
            AddGroupEntry(state, "0", lex.text, false);
            // Reading goes on after an unknown name, because the cursor must still reach the ";".
            if (FindScopeName(state, lex.text) == 0) listed = false;
        }
        std::string kind;
        SkipLiteral(state.SourceText, lex, kind);
        if (kind.empty()) expression += lex.text;
    }
    return listed;
}

enum class Turn { Next, Full };

// An assignment candidate: joins the group, or ends it.
Turn ParseAssignment(FileState& state, std::string_view word, int32_t start) {
    Tlexemma& lex = state.CurLex;
    const int32_t countBefore = state.GroupCount;
    std::string expression;
    const bool listed = ReadAssignment(state, word, start, expression);
    // A statement moves with the text in front of it, which must not hold a
    // directive.
    const bool plain = IsPlainAssignment(word) && IsPlainAssignment(expression) &&
                       !DirectiveBetween(state.DirectiveStarts, start, lex.position);
    if (listed && plain) {
        AddGroupEntry(state, "-1", std::to_string(lex.position - 1), false);
        // Appends past the limit are dropped silently, so a count of 21 may hide lost names; even
        // an exact fit gives up.
        if (state.GroupCount > kMaxAppendedEntries - 1) return Turn::Full;
        TraceLine(state, "exp:", word, ":=", expression);
        state.OutPos = lex.position;
        return Turn::Next;
    }
    // Withdraws this statement's entries, so that the group operation sees only the assignments
    // before it.
    state.GroupCount = countBefore;
    if (!ApplyGroupOperation(state, lex)) CopyUpToCursor(state);
    return Turn::Next;
}

// Any other statement ends the group and is copied unchanged.
void SkipOtherStatement(FileState& state, BodyWalk& walk) {
    Tlexemma& lex = state.CurLex;
    if (ApplyGroupOperation(state, lex)) return;
    if (lex.text != "{"sv && lex.text != "}"sv) SkipGroups(state);
    if (lex.text == "{"sv) ++walk.depth;
    else if (lex.text == "}"sv) --walk.depth;
    else SkipUntil(state, lex, ";");
    CopyUpToCursor(state);
}

}  // namespace

// Tests characters, not meaning: "b * c" is refused just like a dereference, which could reach a
// variable that the names do not show.
bool IsPlainAssignment(std::string_view text) {
    return text.find_first_of("&*[]") == std::string_view::npos;
}

bool ParseStatementGroups(FileState& state, BodyWalk& walk) {
    Tlexemma& lex = state.CurLex;
    bool first = true;
    int32_t start = walk.p;
    while (walk.depth != 0 && !AtEnd(state)) {
        if (!first) {
            // Starts right behind the previous statement, so leading blanks belong to this one.
            // The first round skips this because the caller has already read its lexeme.
            start = lex.position;
            ReadWord(state.SourceText, lex);
        }
        first = false;
        if (HandleKeywordConstruct(state, lex, walk.mark)) {
            if (!ApplyGroupOperation(state, lex)) CopyUpToCursor(state);
            continue;
        }
        const std::string_view word = lex.text;
        ReadSign(state.SourceText, lex);
        if (lex.text == "="sv) {
            if (ParseAssignment(state, word, start) == Turn::Full) return false;
        } else {
            SkipOtherStatement(state, walk);
        }
    }
    return true;
}

}  // namespace tessel
