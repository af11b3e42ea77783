#include "carrier/Prototypes.h"

#include <algorithm>

#include "carrier/WordSet.h"

namespace tessel::carrier {

namespace {

using Words = WordSet;

const Words kForbidden = {"typedef", "virtual", "override", "final", "template", "friend", "static_assert",
                          "_Static_assert", "__COUNTER__", "__LINE__", "constructor", "destructor",
                          "init_priority", "operator", "asm", "__asm__", "__asm", "requires", "decltype",
                          "{", "}", "->"};

// Words that only a type begins with.
const Words kTypeWords = {"void", "char", "short", "int", "long", "float", "double", "signed", "unsigned",
                          "bool", "_Bool", "_Complex", "wchar_t", "char8_t", "char16_t", "char32_t",
                          "auto", "const", "volatile", "struct", "union", "enum", "class", "typename",
                          "register"};

// What may stand after the parameters.
const Words kQualifiers = {"const", "volatile", "&", "&&"};
// Words followed by a parenthesized part that says nothing of the order.
const Words kAnnotations = {"__attribute__", "__declspec", "alignas", "noexcept", "throw"};

bool Has(const Words& words, std::string_view w) { return words.Contains(w); }

// Asked of every token of a file: no hashing.
bool IsTag(std::string_view s) { return s == "struct" || s == "union" || s == "enum" || s == "class"; }

// Steps over a bracketed part.
int32_t Next(const Tokens& t, int32_t i) {
    const std::string_view s = t.Text(i);
    return (s == "(" || s == "[" || s == "{") ? t.Partner(i) + 1 : i + 1;
}

}  // namespace

void Prototypes::Learn(const Tokens& t) {
    learned_ = true;
    if (!reader_) reader_.emplace(t, walk_->headers());
    int32_t braces = 0;
    int32_t parens = 0;
    for (int32_t i = 0; i < t.Size(); ++i) {
        // Asked of every token of the file: its length first, in place.
        const Token& token = t.list[static_cast<size_t>(i)];
        const auto size = token.end - token.begin;
        if (size == 1) {
            const char sign = t.text[static_cast<size_t>(token.begin)];
            blocks_.Note(i, sign);
            braces += sign == '{' ? 1 : sign == '}' && braces > 0 ? -1 : 0;
            parens += sign == '(' ? 1 : sign == ')' ? -1 : 0;
        }
        if (size < 4) continue;  // shorter than every word asked below
        const std::string_view s = t.Text(i);
        if (IsTag(s)) LearnTag(t, i, braces == 0 && parens == 0);
        else if (s == "using" && IsPlainName(t, i + 1) && t.Is(i + 2, "=")) types_.insert(t.Text(i + 1));
        else if (s == "typedef") LearnTypedef(t, i);
    }
}

void Prototypes::LearnTag(const Tokens& t, int32_t tag, bool fileLevel) {
    if (!IsPlainName(t, tag + 1)) return;
    types_.insert(t.Text(tag + 1));
    if (fileLevel) firstTagAt_.emplace(t.Text(tag + 1), tag);
    // "class API_MACRO name {": the last of the words is the name.
    int32_t last = tag + 1;
    while (IsPlainName(t, last + 1) && !t.Is(last + 1, "final")) ++last;
    if (t.Is(last + 1, "{") || t.Is(last + 1, ":") || t.Is(last + 1, ";") || t.Is(last + 1, "final"))
        types_.insert(t.Text(last));
}

// The names a typedef declares: before ";", "," or "[", and "(*name)".
void Prototypes::LearnTypedef(const Tokens& t, int32_t typedefAt) {
    for (int32_t j = typedefAt + 1; j < t.Size() && !t.Is(j, ";"); j = Next(t, j)) {
        if (t.Is(j, "(") && t.Is(j + 1, "*") && IsPlainName(t, t.Partner(j) - 1)) types_.insert(t.Text(t.Partner(j) - 1));
        if (IsPlainName(t, j) && (t.Is(j + 1, ";") || t.Is(j + 1, ",") || t.Is(j + 1, "["))) types_.insert(t.Text(j));
    }
}

// What follows a macro that may open a scope (see FunctionReader) is no
// prototype that may move; nor is what follows a word in capitals that names
// no known type, which may be a macro the tool does not see.
bool Prototypes::MayOpenScope(std::string_view word) const {
    if (reader_->IsMacro(word)) return reader_->MayOpenScope(word);
    return IsWrittenAsMacro(word) && !IsKnownType(word);
}

bool Prototypes::IsKnownType(std::string_view name) const {
    return Has(kTypeWords, name) || types_.count(name) != 0 || name.ends_with("_t");
}

namespace {

// Whether tokens first..end (end excluded) end in a declarator's name
// ("std::string s", "std::vector<int> *v", "std::string names[2]"), not in
// the last part of a qualified name ("std::cout").
bool EndsInDeclaratorName(const Tokens& t, int32_t first, int32_t end) {
    int32_t last = end - 1;
    while (last > first && t.Is(last, "]")) last = t.Partner(last) - 1;
    if (last <= first || !IsPlainName(t, last)) return false;
    const std::string_view before = t.Text(last - 1);
    return before == "*" || before == "&" || before == "&&" || before == ">" ||
           (t.Kind(last - 1) == TokenKind::Identifier);
}

}  // namespace

// A parameter that cannot be an expression: void, "...", or a declaration
// that begins with a type and holds no literal; a standard library type
// only with a declarator's name after it.
bool Prototypes::IsParameter(const Tokens& t, int32_t first, int32_t end) const {
    if (first >= end) return false;
    if (end - first == 1 && (t.Is(first, "void") || t.Is(first, "..."))) return true;
    int32_t declaration = first;
    for (; declaration < end && !t.Is(declaration, "="); declaration = Next(t, declaration))
        if (t.Kind(declaration) == TokenKind::Number || t.Kind(declaration) == TokenKind::Literal) return false;
    int32_t i = first;
    while (i < declaration && t.Is(i, "::")) ++i;
    if (i >= declaration) return false;
    if (t.Is(i, "std")) return EndsInDeclaratorName(t, i, declaration);
    return IsKnownType(t.Text(i));
}

bool Prototypes::AreParameters(const Tokens& t, int32_t open) const {
    const int32_t close = t.Partner(open);
    if (open + 1 == close) return true;
    int32_t first = open + 1;
    for (int32_t i = first; i <= close; i = i == close ? i + 1 : Next(t, i)) {
        if (i < close && !t.Is(i, ",")) continue;
        if (!IsParameter(t, first, i)) return false;
        first = i + 1;
    }
    return true;
}

// The return type and specifiers: names and declarator signs, a linkage
// string, and the parentheses of an annotation or of a macro the file
// defines.
bool Prototypes::HeadBefore(const Tokens& t, int32_t first, int32_t name) const {
    if (name <= first) return false;
    int32_t angles = 0;  // template arguments, where "," and numbers may stand
    for (int32_t i = first; i < name;) {
        const std::string_view s = t.Text(i);
        if (MayOpenScope(s)) return false;
        if (t.Is(i + 1, "(") && (Has(kAnnotations, s) || t.macros.count(s) != 0)) {
            i = t.Partner(i + 1) + 1;
            continue;
        }
        angles += s == "<" ? 1 : s == ">" ? -1 : s == ">>" ? -2 : 0;
        const bool inAngles = angles > 0 && (s == "," || t.Kind(i) == TokenKind::Number);
        if (angles < 0 ||
            !(inAngles || s == "<" || s == ">" || s == ">>" || t.Kind(i) == TokenKind::Identifier || s == "*" ||
              s == "&" || s == "&&" || s == "::" || (t.Kind(i) == TokenKind::Literal && t.Is(i - 1, "extern"))))
            return false;
        ++i;
    }
    return angles == 0;
}

bool Prototypes::QualifiersAfter(const Tokens& t, int32_t close, int32_t semicolon) const {
    for (int32_t i = close + 1; i < semicolon;) {
        if (Has(kAnnotations, t.Text(i))) i = t.Is(i + 1, "(") ? t.Partner(i + 1) + 1 : i + 1;
        else if (Has(kQualifiers, t.Text(i))) ++i;
        else return false;
    }
    return true;
}

std::optional<std::string> Prototypes::KeyOf(const Tokens& t, const Element& e) {
    if (e.name >= 0 || !t.Is(e.last, ";")) return std::nullopt;
    for (int32_t i = e.first; i <= e.last; ++i)
        if (Has(kForbidden, t.Text(i))) return std::nullopt;
    for (int32_t i = e.first; i < e.last; i = Next(t, i)) {
        if (!t.Is(i, "(") || i == e.first || !IsPlainName(t, i - 1) || !QualifiersAfter(t, t.Partner(i), e.last)) continue;
        if (!learned_) Learn(t);
        if (t.macros.count(t.Text(i - 1)) != 0 || !HeadBefore(t, e.first, i - 1) ||
            !(IsCertainlyFunction(t, e, i) || AreParameters(t, i)))
            return std::nullopt;
        if (AtFileLevel(e.first))
            for (int32_t j = e.first; j < e.last; ++j)
                if (IsTag(t.Text(j)) && firstTagAt_.count(t.Text(j + 1)) != 0 &&
                    firstTagAt_.at(t.Text(j + 1)) == j)
                    return std::nullopt;  // it declares the tag: the run ends here
        return std::string(t.Text(i - 1));
    }
    return std::nullopt;
}

// A member declaration, or one with qualifiers after its parameters, never
// defines an object, whatever its parameters are.
bool Prototypes::IsCertainlyFunction(const Tokens& t, const Element& e, int32_t open) const {
    for (int32_t i = t.Partner(open) + 1; i < e.last; ++i)
        if (Has(kQualifiers, t.Text(i)) || t.Is(i, "noexcept") || t.Is(i, "throw")) return true;
    const int32_t brace = blocks_.Around(e.first);
    if (brace < 0) return false;
    for (int32_t j = brace - 1; j >= 0; --j) {
        const std::string_view s = t.Text(j);
        if (s == ";" || s == "{" || s == "}" || s == ")" || s == "=" || s == "namespace" || s == "enum") return false;
        if (s == "class" || s == "struct" || s == "union") return true;
    }
    return false;
}

// Only items of a run ask, so the file has been learned.
bool Prototypes::StaysInPlace(const Tokens& t, const Element& e, int32_t runFirst) {
    if (!AtFileLevel(e.first)) return false;
    for (int32_t i = e.first; i < e.last; ++i) {
        if (!IsTag(t.Text(i))) continue;
        const auto declared = firstTagAt_.find(t.Text(i + 1));
        if (declared == firstTagAt_.end() || declared->second >= runFirst) return true;
    }
    return false;
}

}  // namespace tessel::carrier
