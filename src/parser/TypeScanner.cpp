#include "parser/TypeScanner.h"

#include <string_view>

#include "output/OutputWriter.h"
#include "parser/KeywordConstructs.h"
#include "parser/ParseCursor.h"
#include "parser/Scanner.h"

namespace tessel {

using namespace std::string_view_literals;

namespace {

// The template part of a type: "<" to the matching ">" without blanks and
// without bracketed groups. probe stands on the "<".
void ReadTemplateType(FileState& state, Tlexemma& lexeme, Tlexemma probe, std::string acc,
                      std::string& typeText) {
    const std::string_view source = ScannedText(state);
    int depth = 1;
    while (depth != 0 && !AtEnd(source, probe)) {
        acc += probe.text;
        ReadSign(source, probe);
        if (probe.text == "?"sv) {
            // A conditional expression taken for a template.
            TraceLine(state, "exp: with ?");
            SkipUntil(state, probe, ";");
            lexeme = probe;
            typeText.clear();
            return;
        }
        std::string discarded;
        ReadBracketed(state, probe.text, probe, discarded);
        if (probe.text == ">"sv) --depth;
        else if (probe.text == "<"sv) ++depth;
        if (probe.text == ";"sv) {
            typeText = acc;
            lexeme = probe;
            return;
        }
    }
    typeText = acc.append(probe.text);
    lexeme = probe;
}

}  // namespace

// Leaves the lexeme on the last type word, so that the caller's next
// ReadWord reads the declared name.
void ReadDeclType(FileState& state, Tlexemma& lexeme, std::string& typeText) {
    const std::string_view source = ScannedText(state);
    typeText.clear();
    if (lexeme.text.empty() || !IsWordChar(static_cast<unsigned char>(lexeme.text[0]))) return;
    std::string acc(lexeme.text);
    Tlexemma last = lexeme;
    ReadWord(source, last);
    if (last.text.empty()) {
        Tlexemma probe = last;
        ReadSign(source, probe);
        if (probe.text == "<"sv) ReadTemplateType(state, lexeme, probe, acc, typeText);
        else if (StartsWithOneOf(probe.text, "*&")) typeText = acc + " ";
        return;
    }
    while (!last.text.empty()) {
        Tlexemma probe = last;
        int ownMark = 0;
        if (HandleKeywordConstruct(state, probe, ownMark)) {
            lexeme = last;
            typeText = acc;
            return;
        }
        ReadSign(source, probe);
        if (StartsWithOneOf(probe.text, "*&")) {
            typeText = acc.append(" ").append(last.text);
            return;
        }
        // Any other sign, "[" included, ends the type before last's word.
        if (probe.text.empty() || !IsWordChar(static_cast<unsigned char>(probe.text[0]))) {
            typeText = acc;
            return;
        }
        acc.append(" ").append(last.text);
        lexeme = last;
        ReadWord(source, last);
    }
    typeText = acc;
}

}  // namespace tessel
