#include "parser/FunctionBodyParser.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine/GroupCoder.h"
#include "output/NaturalLayout.h"
#include "output/OutputWriter.h"
#include "parser/DeclaratorReading.h"
#include "parser/StatementGroups.h"
#include "parser/ParseCursor.h"
#include "parser/KeywordConstructs.h"
#include "parser/Scanner.h"
#include "parser/SymbolTables.h"
#include "parser/TypeScanner.h"
#include "prep/Directives.h"
#include "safety/TypeKnowledge.h"

namespace tessel {

using namespace std::string_view_literals;

namespace {

// The constructs that set the mark; a declaration group must be closed in
// front of each of them, or its lines would be written inside or after it.
bool SetsMark(std::string_view word) {
    static constexpr std::array<std::string_view, 11> kMarking = {
        "return", "throw", "while", "if", "for", "switch", "else", "do", "try", "catch", "asm"};
    return std::find(kMarking.begin(), kMarking.end(), word) != kMarking.end();
}

// Declarations that change what the names after them mean: a local typedef,
// a local type's definition, an extern declaration, a using. Nothing moves
// across them.
bool RedefinesNames(std::string_view word) {
    static constexpr std::array<std::string_view, 7> kRedefining = {"typedef", "using", "extern", "enum",
                                                                    "class",   "struct", "union"};
    return std::find(kRedefining.begin(), kRedefining.end(), word) != kRedefining.end();
}

// The group so far is coded, and its names become known to what follows.
void CloseGroupIntoScope(FileState& state) {
    MergeGroupIntoScope(state);
    ApplyGroupOperation(state, state.CurLex);
}

// A keyword construct at the head of the body; closes the group in front of
// every construct that sets the mark or redefines names. An extern or using
// declaration is passed over whole, so that it never joins a group.
bool HandleConstructAtHead(FileState& state, BodyWalk& walk) {
    const std::string_view word = state.CurLex.text;
    const bool closesGroup = SetsMark(word) || RedefinesNames(word);
    const bool passOver = word == "extern"sv || word == "using"sv;
    if (!HandleKeywordConstruct(state, state.CurLex, walk.mark)) return false;
    if (closesGroup) CloseGroupIntoScope(state);
    if (passOver) SkipUntil(state, state.CurLex, ";");
    return true;
}

// The next lexeme of text as the scanner reads it, as its raw bytes; empty
// at the end.
std::string_view NextRawLexeme(std::string_view text, Tlexemma& lex) {
    const int32_t start = SkipSpaces(text, lex.position);
    ReadWord(text, lex);
    if (lex.text.empty()) ReadSign(text, lex);
    if (lex.text.empty()) return {};
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(lex.position - start));
}

// Whether two texts read as the same lexemes, byte for byte.
bool SameRawLexemes(std::string_view a, std::string_view b) {
    Tlexemma inA, inB;
    while (true) {
        const std::string_view x = NextRawLexeme(a, inA);
        if (x != NextRawLexeme(b, inB)) return false;
        if (x.empty()) return true;
    }
}

// Whether writing the declaration back, one line per declarator, keeps every
// lexeme of its source text (comments and literals included) in order.
bool RewriteKeepsDeclaration(const FileState& state, int32_t start, int32_t end,
                             const std::string& type, const std::vector<std::string>& declarators) {
    std::string rewritten = type + " ";
    for (size_t i = 0; i < declarators.size(); ++i) rewritten += (i > 0 ? "," : "") + declarators[i];
    rewritten += ";";
    const std::string_view source = std::string_view(state.SourceBytes).substr(
        static_cast<size_t>(start), static_cast<size_t>(end - start));
    // The same bytes read as the same lexemes, which saves the scan.
    return source == rewritten || SameRawLexemes(source, rewritten);
}

// Enters an accepted declaration; a full group is closed and a new one begun,
// so a group is always cut after exactly 21 entries, in a read as in a write.
void CommitDeclaration(FileState& state, int32_t start, int32_t end, const std::string& type,
                       const std::vector<std::string>& declarators) {
    for (size_t i = 0; i < declarators.size(); ++i) {
        if (state.GroupCount >= kMaxAppendedEntries) CloseGroupIntoScope(state);
        if (i == 0 || state.GroupCount == 0) NoteDeclarationLine(state, start, end, type, declarators, i);
        AddGroupEntry(state, type, declarators[i], false);
    }
}

// A declaration that is not plain closes the group before it; its text is
// copied unchanged later.
void CloseGroupBefore(FileState& state) {
    ApplyGroupOperation(state, state.CurLex);
    AddGroupEntry(state, "", "", true);
}

// One declaration of the head. Its entries are entered only once the whole
// declaration has been read and found plain, so a declaration given up half
// way leaves nothing in the group.
class DeclarationReader {
public:
    DeclarationReader(FileState& state, BodyWalk& walk, std::string type, bool objectsMayMove, bool typeSeen)
        : state_(state),
          lex_(state.CurLex),
          walk_(walk),
          type_(std::move(type)),
          objectsMayMove_(objectsMayMove),
          typeSeen_(typeSeen) {}

    void Read() {
        bool readName = true;
        while (true) {
            if (readName) {
                ReadWord(state_.SourceText, lex_);
                name_ = lex_.text;
                if (HandleConstructAtHead(state_, walk_)) return;
            }
            ReadSign(state_.SourceText, lex_);
            sign_ = lex_.text;
            if (sign_ == "::"sv || name_ == "operator"sv) GatherQualifiedName(state_, name_, sign_);
            const Step step = Dispatch();
            if (step == Step::Done) return;
            readName = step == Step::NextDeclarator;
        }
    }

private:
    enum class Step { NextDeclarator, Sign, Done };

    Step Dispatch() {
        while (true) {
            if (sign_.empty()) return Step::Done;
            switch (sign_[0]) {
                case '*':
                case '&':
                    return ReadPointerPrefix(state_, sign_, name_) ? Step::Sign : Step::Done;
                case ',':
                    return AtComma();
                case ';':
                    AtSemicolon();
                    return Step::Done;
                case ':':
                    // A word and a colon is a label; a declarator and a colon
                    // is no declaration a block can hold.
                    return name_.empty() ? Step::Done : EndHead();
                case '<':
                case '>':
                    return EndHead();
                case '[':
                    ReadGroups();
                    break;
                default:
                    ReadDeclaratorRest();
                    break;
            }
        }
    }

    // This statement ends the head: the group goes before it, where a read
    // finds it.
    Step EndHead() {
        CloseGroupIntoScope(state_);
        name_.clear();
        SkipUntil(state_, lex_, ";");
        walk_.mark = 1;
        return Step::Done;
    }

    // A declarator without a name would be written back as "int ;", which a
    // read does not take for a declaration. An object whose construction may
    // do something stays where it is; a pointer to it constructs nothing.
    // Of a type the file does not declare only "T a;" is surely a
    // declaration: "T *a;" may be a product, "T a, b;" a macro's split.
    bool Plain() const {
        if (name_.empty() || !IsPlainDeclarator(name_)) return false;
        if (!typeSeen_) return objectsMayMove_ && IsPlainName(name_);
        return objectsMayMove_ || name_[0] == '*';
    }
    static bool IsPlainName(const std::string& name) { return name[0] != '*' && name[0] != '&'; }

    Step AtComma() {
        if (!Plain() || !typeSeen_) {
            CloseGroupBefore(state_);
            walk_.mark = 1;
            return Step::Done;
        }
        declarators_.push_back(name_);
        TraceAdding();
        return Step::NextDeclarator;
    }

    void AtSemicolon() {
        std::vector<std::string> all = declarators_;
        all.push_back(name_);
        if (!Plain() || !RewriteKeepsDeclaration(state_, walk_.p, lex_.position, type_, all))
            return CloseGroupBefore(state_);
        state_.OutPos = lex_.position;  // the group step writes the declaration
        CommitDeclaration(state_, walk_.p, lex_.position, type_, all);
        TraceAdding();
        name_.clear();
    }

    void TraceAdding() { TraceLine(state_, "adding_l ", type_, " ", name_); }

    // Takes the bracketed groups and literals that follow one another into the
    // name; true when it stopped at a lexeme that opens none.
    bool ReadGroups() {
        std::string group;
        do {
            ReadBracketed(state_, sign_, lex_, group);
            name_ += group;
            sign_ = lex_.text;
        } while (!group.empty() && sign_ != ";"sv && !AtEnd(state_));
        return group.empty();
    }

    // Past an initializer, or past lexemes and groups one by one, to the next
    // lexeme that the dispatch handles.
    void ReadDeclaratorRest() {
        sign_ = lex_.text;
        if (sign_ == "="sv) {
            ReadInitializer(state_, name_);
            sign_ = lex_.text;
            return;
        }
        if (ReadGroups()) {
            ReadWord(state_.SourceText, lex_);
            if (lex_.text.empty()) ReadSign(state_.SourceText, lex_);
            sign_ = lex_.text;
        }
    }

    FileState& state_;
    Tlexemma& lex_;
    BodyWalk& walk_;
    const std::string type_;
    const bool objectsMayMove_;
    const bool typeSeen_;  // the file or the standard declares the type
    std::string name_;
    std::string sign_;
    std::vector<std::string> declarators_;
};

// The head of the body: plain declarations until a statement ends it.
void ParseDeclarationPhase(FileState& state, BodyWalk& walk) {
    Tlexemma& lex = state.CurLex;
    while (!AtEnd(state) && walk.depth > 0) {
        walk.p = SkipSpaces(state.SourceText, lex.position);
        // No declaration moves across a directive: the group ends in front of it.
        if (DirectiveBetween(state.DirectiveStarts, state.OutPos, walk.p)) CloseGroupIntoScope(state);
        CopyUpTo(state, walk.p);
        ReadWord(state.SourceText, lex);
        if (lex.text.empty()) ReadSign(state.SourceText, lex);
        const std::string_view sign = lex.text;
        if (HandleConstructAtHead(state, walk)) continue;
        // A group never spans a brace, or its lines would be written outside
        // the block that declares them.
        if (!sign.empty() && (sign[0] == '{' || sign[0] == '}')) {
            CloseGroupIntoScope(state);
            walk.depth += sign[0] == '{' ? 1 : -1;
            continue;
        }
        if (walk.mark < 0) return;
        std::string type;
        ReadDeclType(state, lex, type);
        // A name that is not known to be a type may be a variable, and the
        // statement an expression ("x * y;"); the reader takes it only in the
        // one form that no expression has.
        const safety::TypeKnowledge& types = KnownTypes(state);
        const std::vector<std::string_view> words = safety::CodeWords(type);
        const auto seen = types.NatureOfType(words);
        const auto nature = seen || words.size() != 1 ? seen : types.NatureOfUnseenType(words.front());
        if (!nature || walk.mark != 0) {
            walk.mark = 1;
            return;
        }
        DeclarationReader(state, walk, type, safety::MayMove(*nature), seen.has_value()).Read();
    }
}

void EndDeclarationPhase(FileState& state) {
    CloseGroupIntoScope(state);
    AddGroupEntry(state, "", "", true);
    state.GroupFlag = 1;
    TraceLine(state, "body-->");
}

// Takes one ";" right after the body with it and copies up to the cursor.
void EndBody(FileState& state) {
    Tlexemma& lex = state.CurLex;
    TraceLine(state, "body<--");
    const int32_t afterBrace = lex.position;
    ReadSign(state.SourceText, lex);
    if (lex.text != ";"sv) lex.position = afterBrace;
    CopyUpTo(state, lex.position);
    state.GroupFlag = 0;
}

}  // namespace

// Braces initialize ("int a{1};"), so the declarator is not plain.
bool IsPlainDeclarator(const std::string& text) {
    return text.find_first_of("():<=>[]{}") == std::string::npos;
}

bool ParseFunctionBody(FileState& state) {
    BodyWalk walk;
    state.GroupFlag = 0;
    AddGroupEntry(state, "", "", true);
    CopyUpTo(state, state.CurLex.position);  // through the opening brace

    ParseDeclarationPhase(state, walk);
    EndDeclarationPhase(state);
    if (!ParseStatementGroups(state, walk)) return false;
    // A body still open at the end of the text: the file is not parsed to its end.
    if (walk.depth > 0) return false;
    EndBody(state);
    return true;
}

}  // namespace tessel
