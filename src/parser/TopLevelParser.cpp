#include "parser/TopLevelParser.h"

#include <memory>
#include <string_view>

#include "engine/GroupCoder.h"
#include "output/OutputWriter.h"
#include "parser/DeclaratorReading.h"
#include "parser/FunctionBodyParser.h"
#include "parser/ParseCursor.h"
#include "parser/KeywordConstructs.h"
#include "parser/Scanner.h"
#include "parser/SymbolTables.h"
#include "parser/TypeScanner.h"
#include "safety/HeaderTypes.h"

namespace tessel {

using namespace std::string_view_literals;

namespace {

// How a top-level item ends: the walk goes on, or the file is given up.
enum class ItemEnd { Next, Stop };

// The values of one top-level item; firstWord carries over between items
// until a function head clears it or an untyped item sets it.
struct TopLevelItem {
    std::string type;
    std::string firstWord;
    std::string name;
};

bool IsContinuation(char c) { return std::string_view("&(*,;}").find(c) != std::string_view::npos; }

// The parameter list: records the plain parameters (a name with no sign
// before its "," or ")") in the scope of the function, each with the words
// before its name as its type.
void WalkParameters(FileState& state, std::string& name) {
    Tlexemma& lex = state.CurLex;
    int depth = 1;
    std::string marker;
    std::string type;  // the words of this parameter before its last one
    bool named = false;
    while (depth != 0 && !AtEnd(state)) {
        ReadWord(state.SourceText, lex);
        if (!lex.text.empty()) {
            if (named) type += (type.empty() ? "" : " ") + name;
            name = lex.text;
            named = true;
        } else {
            ReadSign(state.SourceText, lex);
            if (!lex.text.empty() && lex.text[0] != ')' && lex.text[0] != ',') marker = lex.text;
        }
        if (lex.text == "("sv) ++depth;
        if (lex.text == ")"sv) --depth;
        if (lex.text == ")"sv || lex.text == ","sv) {
            if (!name.empty() && marker.empty()) {
                TraceLine(state, "func param->", name);
                AddScopeEntry(state, type, name, false);
            }
            marker.clear();
            type.clear();
            named = false;
        }
    }
}

// Entered at the "(" after a name: a prototype, or a definition whose body
// goes to the body parser.
ItemEnd ParseFunctionHead(FileState& state, TopLevelItem& item) {
    Tlexemma& lex = state.CurLex;
    if (item.name.empty()) item.name = item.firstWord;
    TraceLine(state, "_________ ", item.type, " ", item.name);
    item = TopLevelItem{};
    AddScopeEntry(state, "", "", true);
    WalkParameters(state, item.name);
    item.name.clear();
    ReadSign(state.SourceText, lex);
    if (lex.text.empty() || lex.text[0] == ';') return ItemEnd::Next;  // a prototype
    if (lex.text != "{"sv) return ItemEnd::Stop;
    const int32_t afterBrace = lex.position;
    ReadSign(state.SourceText, lex);
    if (lex.text != "}"sv) {
        lex.position = afterBrace;
        if (!ParseFunctionBody(state)) return ItemEnd::Stop;
    }
    const int32_t afterBody = lex.position;
    ReadSign(state.SourceText, lex);
    if (lex.text != ";"sv) lex.position = afterBody;
    ApplyGroupOperation(state, lex);
    CopyUpToCursor(state);
    return ItemEnd::Next;
}

// Skips a bracketed group or literal at sign; then "=" opens an initializer
// and a continuation character is dispatched, anything else gives up.
enum class DefaultEnd { Dispatch, Next, Stop };

DefaultEnd ReadDeclaratorRest(FileState& state, std::string& sign, std::string& name) {
    Tlexemma& lex = state.CurLex;
    std::string group;
    ReadBracketed(state, sign, lex, group);
    name += group;
    sign = lex.text;
    if (sign == "="sv) {
        ReadInitializer(state, name);
        sign = lex.text;
        return DefaultEnd::Dispatch;
    }
    if (sign.empty()) return DefaultEnd::Next;
    return IsContinuation(sign[0]) ? DefaultEnd::Dispatch : DefaultEnd::Stop;
}

// The declarators of one item, from its name step (or, for an item without
// a type, from its sign step).
ItemEnd ParseDeclarators(FileState& state, TopLevelItem& item, bool startAtName) {
    Tlexemma& lex = state.CurLex;
    std::string sign;
    bool readName = startAtName;
    while (true) {
        if (readName) {
            ReadWord(state.SourceText, lex);
            item.name = lex.text;
        }
        readName = false;
        ReadSign(state.SourceText, lex);
        sign = lex.text;
        if (sign == "*"sv || sign == "&"sv) {
            const Tlexemma saved = lex;
            ReadWord(state.SourceText, lex);
            if (lex.text == "operator"sv) item.name = "operator";
            else lex = saved;
        }
        if (sign == "::"sv || item.name == "operator"sv) {
            item.name = item.firstWord + item.name;
            GatherQualifiedName(state, item.name, sign);
        }
        bool dispatched = false;
        while (!dispatched) {
            if (sign.empty()) return ItemEnd::Next;
            dispatched = true;
            switch (sign[0]) {
                case ',':
                    TraceLine(state, "adding ", item.type, " ", item.name);
                    readName = true;
                    break;
                case '*':
                case '&':
                    if (!ReadPointerPrefix(state, sign, item.name)) return ItemEnd::Stop;
                    break;
                case '(':
                    return ParseFunctionHead(state, item);
                case ';':
                    TraceLine(state, "adding ", item.type, " ", item.name);
                    item.name.clear();
                    CopyUpToCursor(state);
                    return ItemEnd::Next;
                case '}':
                    ReadSign(state.SourceText, lex);
                    return ItemEnd::Next;
                default:
                    switch (ReadDeclaratorRest(state, sign, item.name)) {
                        case DefaultEnd::Dispatch: dispatched = false; break;
                        case DefaultEnd::Next: return ItemEnd::Next;
                        case DefaultEnd::Stop: return ItemEnd::Stop;
                    }
            }
        }
    }
}

// One top-level item; Stop when the file is given up.
ItemEnd ParseItem(FileState& state, TopLevelItem& item) {
    Tlexemma& lex = state.CurLex;
    int ignoredMark = 0;
    lex.text = {};
    ReadWord(state.SourceText, lex);
    if (lex.text.empty()) ReadSign(state.SourceText, lex);
    if (lex.text.empty()) return ItemEnd::Next;
    item.name.clear();
    if (HandleKeywordConstruct(state, lex, ignoredMark) || lex.text == "}"sv) return ItemEnd::Next;
    ReadDeclType(state, lex, item.type);
    if (HandleKeywordConstruct(state, lex, ignoredMark) || lex.text == "}"sv) return ItemEnd::Next;
    const bool typed = !item.type.empty();
    if (!typed) {
        item.firstWord = lex.text;
        item.type = "int";
    }
    return ParseDeclarators(state, item, typed);
}

// A ".c" file is C, where no structure has a constructor; anything else may
// be C++.
safety::TypeKnowledge LearnTypes(const FileState& state) {
    const std::string_view name = state.CurrentFileName;
    const bool c = name.size() >= 2 && name.substr(name.size() - 2) == ".c";
    safety::TextWords words(ScannedText(state));
    return safety::KnowledgeOf(words, state.SourceBytes, state.DirectiveStarts, state.TreeHeaders.get(), !c);
}

}  // namespace

void ParseTranslationUnit(FileState& state) {
    state.ParseUnfinished = 1;
    state.KnownTypes = std::make_shared<const safety::TypeKnowledge>(LearnTypes(state));
    TopLevelItem item;
    try {
        while (true) {
            if (ParseItem(state, item) == ItemEnd::Stop) return;
            if (AtEnd(state)) {
                CopyUpToCursor(state);
                state.ParseUnfinished = 0;
                return;
            }
        }
    } catch (const NestingTooDeep&) {
        // Nested beyond reason: the file counts as not parsed to its end.
    }
}

}  // namespace tessel
