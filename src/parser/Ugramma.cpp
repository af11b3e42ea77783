#include "parser/Ugramma.h"

#include <algorithm>
#include <utility>

#include "output/uvivod.h"

namespace tessel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

int32_t EndOf(std::string_view source) { return static_cast<int32_t>(source.size()); }

bool AtEnd(std::string_view source, const Tlexemma& lexeme) {
    return lexeme.position >= EndOf(source);
}

bool StartsWithOneOf(const std::string& text, std::string_view set) {
    return !text.empty() && IsOneOf(text[0], set);
}

bool IsQuote(const std::string& text) { return StartsWithOneOf(text, "'\""); }

// The text the recognizers scan: SourceText, never past SourceLength.
std::string_view SourceOf(const ProcessingState& state) {
    const size_t length = static_cast<size_t>(std::max(state.SourceLength, 0));
    return std::string_view(state.SourceText).substr(0, length);
}

struct Sign {
    std::string text;
    int32_t taken;  // 0: a backslash before a double quote, which yields no lexeme
};

// The sign that starts at p: one byte, or a pair of bytes that reads as one.
Sign SignAt(std::string_view source, int32_t p) {
    const char c = source[static_cast<size_t>(p)];
    if (p + 1 >= EndOf(source)) return {std::string(1, c), 1};
    const char d = source[static_cast<size_t>(p) + 1];
    if (c == ':' && d == ':') return {"::", 2};
    if (c == '=' && d == '=') return {"==", 2};
    if (c == '-' && d == '>') return {"->", 2};
    if (c == '\\' && d == '"') return {"", 0};
    // Compound assignments and comparisons all read as a plain "=".
    if (IsOneOf(c, "!%&*+/<>^|") && d == '=') return {"=", 2};
    if (IsOneOf(c, "%+/<>|") && d == c) return {std::string{c, d}, 2};
    return {std::string(1, c), 1};
}

bool IsHexNumberChar(char c) {
    return IsDigit(c) || IsOneOf(c, "abcdefABCDEFlLuU");
}

bool IsFractionChar(char c) { return IsDigit(c) || IsOneOf(c, "eEfFlL"); }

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
    while (!(lexeme.text == ";" && nesting == 0) && !AtEnd(source, lexeme)) {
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
    } while (nesting != 0 && !AtEnd(source, lexeme));
}

bool SkipEnum(ProcessingState& state, Tlexemma& lexeme) {
    TraceLine(state, "enum");
    SkipCountingBrackets(SourceOf(state), lexeme, "{", "}");
    return true;
}

// A class without any bracket is only a use of its name: not handled.
bool SkipClass(ProcessingState& state, Tlexemma& lexeme) {
    TraceLine(state, "class");
    const int32_t afterKeyword = lexeme.position;
    if (SkipCountingBrackets(SourceOf(state), lexeme, "({", ")}")) return true;
    lexeme = Tlexemma{afterKeyword, "class"};
    return false;
}

bool SkipTypedef(ProcessingState& state, Tlexemma& lexeme) {
    ReadSignsUntil(SourceOf(state), lexeme, ";");
    return true;
}

// The namespace body is left to the caller, which parses it as top level.
bool SkipNamespaceHead(ProcessingState& state, Tlexemma& lexeme) {
    const std::string_view source = SourceOf(state);
    ReadWord(source, lexeme);
    ReadSign(source, lexeme);
    return true;
}

// extern before a declaration is dropped; extern before a linkage string
// skips to the first "}".
bool SkipExtern(ProcessingState& state, Tlexemma& lexeme) {
    const std::string_view source = SourceOf(state);
    const int32_t afterKeyword = lexeme.position;
    ReadWord(source, lexeme);
    if (!lexeme.text.empty()) {
        lexeme.position = afterKeyword;
        return true;
    }
    std::string kind;
    while (lexeme.text != "}" && !AtEnd(source, lexeme)) {
        ReadSign(source, lexeme);
        SkipLiteral(source, lexeme, kind);
    }
    return true;
}

// Only a structure with a body is handled; a base list ends at ":" or "::".
bool SkipStruct(ProcessingState& state, Tlexemma& lexeme) {
    const std::string_view source = SourceOf(state);
    TraceLine(state, "struct");
    const int32_t afterKeyword = lexeme.position;
    ReadWord(source, lexeme);
    const std::string tag = lexeme.text;
    ReadSign(source, lexeme);
    if (lexeme.text == ":" || lexeme.text == "::") {
        std::string kind;
        do {
            SkipLiteral(source, lexeme, kind);
            ReadSign(source, lexeme);
        } while (!lexeme.text.empty() && !StartsWithOneOf(lexeme.text, ":;={") &&
                 !AtEnd(source, lexeme));
    }
    if (lexeme.text != "{") {
        lexeme = Tlexemma{afterKeyword, "struct"};
        return false;
    }
    std::string body;
    ReadBracketed(state, "{", lexeme, body);
    TraceLine(state, "Struct " + tag);
    ReadSignsUntil(source, lexeme, ";");
    return true;
}

bool SkipJump(ProcessingState& state, Tlexemma& lexeme, int& mark) {
    const std::string_view source = SourceOf(state);
    std::string kind;
    do {
        ReadSign(source, lexeme);
        SkipLiteral(source, lexeme, kind);
    } while (lexeme.text != ";" && !AtEnd(source, lexeme));
    mark = -1;
    return true;
}

bool SkipCatchOrAsm(ProcessingState& state, Tlexemma& lexeme, int& mark) {
    mark = 1;
    SkipParenthesised(SourceOf(state), lexeme);
    return true;
}

// The controlled statement is skipped too, up to its ";" or in front of its
// block, which is left to the caller.
bool SkipControl(ProcessingState& state, Tlexemma& lexeme, int& mark) {
    mark = -1;
    SkipParenthesised(SourceOf(state), lexeme);
    ReadWord(SourceOf(state), lexeme);
    if (HandleKeywordConstruct(state, lexeme, mark)) return true;
    SkipUntil(state, lexeme, ";");
    mark = -1;
    return true;
}

// Up to the first ";" outside braces, or through the first braced body (and
// one ";" right after it).
bool SkipTemplate(ProcessingState& state, Tlexemma& lexeme) {
    const std::string_view source = SourceOf(state);
    ReadSign(source, lexeme);
    while (!AtEnd(source, lexeme)) {
        ReadSign(source, lexeme);
        if (lexeme.text == ";") return true;
        if (lexeme.text != "{") continue;
        int nesting = 1;
        while (nesting != 0 && !AtEnd(source, lexeme)) {
            ReadSign(source, lexeme);
            if (lexeme.text == "{") ++nesting;
            else if (lexeme.text == "}") --nesting;
        }
        const int32_t afterBody = lexeme.position;
        ReadSign(source, lexeme);
        if (lexeme.text != ";") lexeme = Tlexemma{afterBody, "}"};
        return true;
    }
    return true;
}

bool SkipElse(ProcessingState& state, Tlexemma& lexeme, int& mark) {
    SkipUntil(state, lexeme, ";");
    mark = -1;
    return true;
}

// The template part of a type: "<" to the matching ">" without blanks and
// without bracketed groups. probe stands on the "<".
void ReadTemplateType(ProcessingState& state, Tlexemma& lexeme, Tlexemma probe, std::string acc,
                      std::string& typeText) {
    const std::string_view source = SourceOf(state);
    int depth = 1;
    while (depth != 0 && !AtEnd(source, probe)) {
        acc += probe.text;
        ReadSign(source, probe);
        if (probe.text == "?") {
            // A conditional expression taken for a template.
            TraceLine(state, "exp: with ?");
            SkipUntil(state, probe, ";");
            lexeme = probe;
            typeText.clear();
            return;
        }
        std::string discarded;
        ReadBracketed(state, probe.text, probe, discarded);
        if (probe.text == ">") --depth;
        else if (probe.text == "<") ++depth;
        if (probe.text == ";") {
            typeText = acc;
            lexeme = probe;
            return;
        }
    }
    typeText = acc + probe.text;
    lexeme = probe;
}

}  // namespace

bool IsWordChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(static_cast<char>(c)) ||
           c == '_' || c == '.';
}

int32_t SkipSpaces(std::string_view source, int32_t position) {
    const int32_t end = EndOf(source);
    int32_t p = std::max(position, 0);
    while (p < end && IsBlank(source[static_cast<size_t>(p)])) ++p;
    return std::min(p, end);
}

void ReadWord(std::string_view source, Tlexemma& lexeme) {
    const int32_t p = SkipSpaces(source, lexeme.position);
    int32_t q = p;
    while (q < EndOf(source) && IsWordChar(static_cast<unsigned char>(source[static_cast<size_t>(q)])))
        ++q;
    lexeme.text.assign(source.substr(static_cast<size_t>(p), static_cast<size_t>(q - p)));
    lexeme.position = q;
}

void ReadSign(std::string_view source, Tlexemma& lexeme) {
    int32_t p = SkipSpaces(source, lexeme.position);
    while (p < EndOf(source)) {
        Sign sign = SignAt(source, p);
        if (sign.taken > 0) {
            lexeme.text = std::move(sign.text);
            lexeme.position = p + sign.taken;
            return;
        }
        p = SkipSpaces(source, p + 2);
    }
    lexeme.text.clear();
    lexeme.position = EndOf(source);
}

bool SkipNumber(std::string_view source, Tlexemma& lexeme) {
    const int32_t end = EndOf(source);
    auto at = [&](int32_t k) { return source[static_cast<size_t>(k)]; };
    int32_t p = SkipSpaces(source, lexeme.position);
    if (p + 1 >= end) return false;
    if (IsDigit(at(p)))
        ++p;
    else if (!(at(p) == '.' && IsDigit(at(p + 1))))
        return false;
    if (at(p) == 'x' || at(p) == 'X') {
        ++p;
        while (p < end && IsHexNumberChar(at(p))) ++p;
        lexeme.position = p;
        return true;
    }
    while (p < end && IsDigit(at(p))) ++p;
    if (p < end && at(p) == '.') {
        ++p;
        // The fraction never takes the last byte of the text.
        while (p + 1 < end && IsFractionChar(at(p))) {
            if ((at(p) == 'e' || at(p) == 'E') && (at(p + 1) == '+' || at(p + 1) == '-')) ++p;
            ++p;
        }
    }
    lexeme.position = p;
    return true;
}

void SkipLiteral(std::string_view source, Tlexemma& lexeme, std::string& kind) {
    kind.clear();
    if (lexeme.text == "'") {
        kind = "'symbol'";
        do ReadSign(source, lexeme);
        while (lexeme.text != "'" && !AtEnd(source, lexeme));
    } else if (lexeme.text == "\"") {
        kind = "\"string\"";
        do ReadSign(source, lexeme);
        while (lexeme.text != "\"" && !lexeme.text.empty());
    }
}

bool HandleKeywordConstruct(ProcessingState& state, Tlexemma& lexeme, int& mark) {
    NestingGuard guard(state);
    const std::string word = lexeme.text;
    if (word == "enum") return SkipEnum(state, lexeme);
    if (word == "class") return SkipClass(state, lexeme);
    if (word == "typedef") return SkipTypedef(state, lexeme);
    if (word == "using") return true;
    if (word == "namespace") return SkipNamespaceHead(state, lexeme);
    if (word == "extern") return SkipExtern(state, lexeme);
    if (word == "struct") return SkipStruct(state, lexeme);
    if (word == "return" || word == "throw") return SkipJump(state, lexeme, mark);
    if (word == "do" || word == "try") {
        mark = 1;
        return true;
    }
    if (word == "catch" || word == "asm") return SkipCatchOrAsm(state, lexeme, mark);
    if (word == "while" || word == "if" || word == "for" || word == "switch")
        return SkipControl(state, lexeme, mark);
    if (word == "template") return SkipTemplate(state, lexeme);
    if (word == "else") return SkipElse(state, lexeme, mark);
    return false;
}

// Stops in front of a brace or a keyword construct, which stay unread.
void SkipUntil(ProcessingState& state, Tlexemma& lexeme, const std::string& target) {
    NestingGuard guard(state);
    const std::string_view source = SourceOf(state);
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
void ReadBracketed(ProcessingState& state, const std::string& open, Tlexemma& lexeme,
                   std::string& groupText) {
    NestingGuard guard(state);
    const std::string_view source = SourceOf(state);
    const std::string opener = open;  // open may be the lexeme's own text
    groupText.clear();
    if (IsQuote(opener)) {
        SkipLiteral(source, lexeme, groupText);
        ReadSign(source, lexeme);
        return;
    }
    if (!StartsWithOneOf(opener, "([{")) return;
    std::string acc = opener;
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

// Leaves the lexeme on the last type word, so that the caller's next
// ReadWord reads the declared name.
void ReadDeclType(ProcessingState& state, Tlexemma& lexeme, std::string& typeText) {
    const std::string_view source = SourceOf(state);
    typeText.clear();
    if (lexeme.text.empty() || !IsWordChar(static_cast<unsigned char>(lexeme.text[0]))) return;
    std::string acc = lexeme.text;
    Tlexemma last = lexeme;
    ReadWord(source, last);
    if (last.text.empty()) {
        Tlexemma probe = last;
        ReadSign(source, probe);
        if (probe.text == "<") ReadTemplateType(state, lexeme, probe, acc, typeText);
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
            typeText = acc + " " + last.text;
            return;
        }
        // Any other sign, "[" included, ends the type before last's word.
        if (probe.text.empty() || !IsWordChar(static_cast<unsigned char>(probe.text[0]))) {
            typeText = acc;
            return;
        }
        acc += " " + last.text;
        lexeme = last;
        ReadWord(source, last);
    }
    typeText = acc;
}

}  // namespace tessel
