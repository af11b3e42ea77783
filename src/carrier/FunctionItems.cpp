#include "carrier/FunctionItems.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <unordered_set>

#include "carrier/LevelRuns.h"
#include "carrier/WordSet.h"

namespace tessel::carrier {

namespace {

using Words = WordSet;

// A use of these shows where the code stands: a line number, directly or as
// a default argument, or an assertion that prints one.
// Asked of most words of a file: compared, not hashed (their lengths differ).
constexpr std::array<std::string_view, 4> kLineWords = {"__LINE__", "__builtin_LINE", "source_location", "assert"};
// These tie a function to an order or a place: a counter, constructors that
// run in the order of definition, sections, vendor attributes, assembly and
// pragmas, which may change what follows them.
const Words kOrderWords = {"__COUNTER__", "__attribute__", "__attribute", "__declspec", "asm", "__asm__", "__asm", "_Pragma", "__pragma"};
// The standard attributes, which say nothing about order or place.
const Words kStandardAttributes = {"nodiscard",  "maybe_unused", "noreturn",           "deprecated", "likely",
                                   "unlikely",   "fallthrough",  "carries_dependency", "assume",     "no_unique_address"};
// GNU and Microsoft attributes that say nothing about order or place: how a
// function is inlined, checked, warned about or exported. Those that do
// (constructor, destructor, section, init_priority, alias, weak, used, ...)
// and any other keep a function where it is.
const Words kPlacelessAttributes = {
    "noinline", "always_inline", "unused", "maybe_unused", "pure", "const", "cold", "hot", "nonnull",
    "returns_nonnull", "format", "format_arg", "warn_unused_result", "noreturn", "deprecated", "nothrow",
    "malloc", "flatten", "noclone", "leaf", "artificial", "visibility", "no_sanitize", "no_sanitize_address",
    "no_sanitize_undefined", "no_sanitize_thread", "no_instrument_function"};
const Words kPlacelessDeclspecs = {"noinline", "noreturn", "deprecated", "nothrow", "noalias", "restrict"};
constexpr const char* kPaste = "__tessel_paste__";
// Encoding prefixes, which a paste puts before a literal.
const Words kLiteralPrefixes = {"L", "u", "U", "u8"};
// Parentheses in a return type that are no macro call (an attribute counts
// by its words).
const Words kTypeOperators = {"decltype", "alignas",       "noexcept",    "sizeof",    "alignof",   "typeof",
                              "__typeof__", "requires", "__attribute__", "__attribute", "__declspec"};

// The C library's headers; a C++ header has no extension.
const Words kStandardHeaders = {
    "assert.h",  "complex.h", "ctype.h",  "errno.h",       "fenv.h",   "float.h",    "inttypes.h",
    "iso646.h",  "limits.h",  "locale.h", "math.h",        "setjmp.h", "signal.h",   "stdalign.h",
    "stdarg.h",  "stdatomic.h", "stdbool.h", "stddef.h",   "stdint.h", "stdio.h",    "stdlib.h", "stdnoreturn.h",
    "string.h",  "tgmath.h",  "threads.h", "time.h",       "uchar.h",  "wchar.h",    "wctype.h"};
// Macros of the standard headers written in capitals, none of which shows
// where it stands.
const Words kStandardMacros = {"NULL",     "EOF",          "FILE",         "BUFSIZ",   "RAND_MAX", "CHAR_BIT",
                               "HUGE_VAL", "INFINITY",     "NAN",          "SEEK_SET", "SEEK_CUR", "SEEK_END",
                               "EXIT_SUCCESS", "EXIT_FAILURE", "FILENAME_MAX", "__FILE__", "__DATE__", "__TIME__"};

bool Has(const Words& words, std::string_view word) { return words.Contains(word); }

// The first eight bytes, the first one highest, zeros after a shorter word:
// ordered as the words are, when they differ there (no word holds a zero).
uint64_t LeadingBytes(std::string_view word) {
    uint64_t key = 0;
    for (size_t k = 0; k < 8; ++k) key = (key << 8) | (k < word.size() ? static_cast<unsigned char>(word[k]) : 0U);
    return key;
}

// Sorts the words, each once: most comparisons end at their leading bytes,
// without a call to compare the bytes.
void SortUnique(std::vector<std::string_view>& words) {
    std::vector<std::pair<uint64_t, std::string_view>> keyed;
    keyed.reserve(words.size());
    for (const std::string_view word : words) keyed.emplace_back(LeadingBytes(word), word);
    std::sort(keyed.begin(), keyed.end());
    words.clear();
    for (const auto& [key, word] : keyed)
        if (words.empty() || words.back() != word) words.push_back(word);
}

// Whether a line holds a line word anywhere, asked of every macro of the
// headers a file includes: searched by skips, not byte by byte.
bool SpellsLineWord(std::string_view line) {
    using Searcher = std::boyer_moore_horspool_searcher<std::string_view::const_iterator>;
    static const std::array<Searcher, kLineWords.size()> kSearchers = {
        Searcher(kLineWords[0].begin(), kLineWords[0].end()), Searcher(kLineWords[1].begin(), kLineWords[1].end()),
        Searcher(kLineWords[2].begin(), kLineWords[2].end()), Searcher(kLineWords[3].begin(), kLineWords[3].end())};
    return std::any_of(kSearchers.begin(), kSearchers.end(), [line](const Searcher& searcher) {
        return std::search(line.begin(), line.end(), searcher) != line.end();
    });
}

bool IsLineWord(std::string_view word) { return std::find(kLineWords.begin(), kLineWords.end(), word) != kLineWords.end(); }

bool EndsWith(std::string_view word, std::string_view end) {
    return word.size() > end.size() && word.substr(word.size() - end.size()) == end;
}

// Limits (INT_MAX, DBL_EPSILON), format macros (PRId64) and error numbers
// (EINVAL) of the standard headers.
bool IsStandardMacro(std::string_view word) {
    if (Has(kStandardMacros, word) || EndsWith(word, "_MAX") || EndsWith(word, "_MIN") ||
        EndsWith(word, "_EPSILON") || word.substr(0, 3) == "PRI" || word.substr(0, 3) == "SCN")
        return true;
    return word.size() >= 3 && word[0] == 'E' && word.find('_') == std::string_view::npos;
}

// Letters, digits, "_", "$" and the bytes of a UTF-8 sequence: looked up,
// as every byte of every macro name of the headers is asked.
constexpr std::array<bool, 256> kWordBytes = [] {
    std::array<bool, 256> bytes{};
    for (size_t c = 0; c < bytes.size(); ++c)
        bytes[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
                   c >= 0x80;
    return bytes;
}();

bool IsWordByte(char c) { return kWordBytes[static_cast<unsigned char>(c)]; }

size_t SkipBlanks(std::string_view line, size_t k) {
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
    return k;
}

// "noinline" for "__noinline__": GNU attributes may be spelt either way.
std::string_view AttributeName(std::string_view word) {
    if (word.size() > 4 && word.substr(0, 2) == "__" && word.substr(word.size() - 2) == "__")
        return word.substr(2, word.size() - 4);
    return word;
}

// Whether each attribute of the list between the parentheses at open and
// its partner is one of the known ones (its arguments aside).
bool ListsOnly(const Tokens& t, int32_t open, const Words& known) {
    bool expectsName = true;
    for (int32_t i = open + 1; i < t.Partner(open); ++i) {
        if (t.Is(i, ",")) {
            expectsName = true;
        } else if (expectsName && t.Kind(i) == TokenKind::Identifier && Has(known, AttributeName(t.Text(i)))) {
            expectsName = false;
            if (t.Is(i + 1, "(")) i = t.Partner(i + 1);
        } else {
            return false;
        }
    }
    return true;
}

// The last token of "__attribute__((noinline))" or "__declspec(noinline)"
// at i when every attribute it gives is placeless; -1 otherwise.
int32_t PlacelessAttributeEnd(const Tokens& t, int32_t i) {
    if (!t.Is(i + 1, "(")) return -1;
    const int32_t close = t.Partner(i + 1);
    if (t.Is(i, "__declspec")) return ListsOnly(t, i + 1, kPlacelessDeclspecs) ? close : -1;
    if (!t.Is(i, "__attribute__") && !t.Is(i, "__attribute")) return -1;
    if (!t.Is(i + 2, "(") || t.Partner(i + 2) + 1 != close) return -1;
    return ListsOnly(t, i + 2, kPlacelessAttributes) ? close : -1;
}

// In "[[...]]": a standard attribute, or a placeless one of GNU or Clang
// ("gnu::noinline").
bool IsPlacelessStandardOrVendor(const Tokens& t, int32_t i) {
    const std::string_view word = t.Text(i);
    if (t.Is(i + 1, "::")) return (word == "gnu" || word == "clang") && i + 2 < t.Size() &&
                                  Has(kPlacelessAttributes, AttributeName(t.Text(i + 2)));
    if (t.Is(i - 1, "::")) return i >= 2 && (t.Is(i - 2, "gnu") || t.Is(i - 2, "clang")) &&
                                  Has(kPlacelessAttributes, AttributeName(word));
    return Has(kStandardAttributes, word);
}

// A string or character literal, which a prefix pasted before it keeps one.
bool IsQuotedLiteral(const Tokens& t, int32_t i) {
    return i < t.Size() && t.Kind(i) == TokenKind::Literal && (t.Text(i)[0] == '"' || t.Text(i)[0] == '\'');
}

struct MacroDefinition {
    std::string name;
    std::vector<std::string> parameters;
    std::string replacement;  // splices joined
};

// The word after the "#".
std::string_view DirectiveWord(std::string_view line) {
    const size_t k = SkipBlanks(line, 1);
    size_t e = k;
    while (e < line.size() && IsWordByte(line[e])) ++e;
    return line.substr(k, e - k);
}

// The word after the directive's own: "G" of "#ifndef G".
std::string_view DirectiveOperand(std::string_view line) {
    const std::string_view word = DirectiveWord(line);
    const size_t k = SkipBlanks(line, static_cast<size_t>(word.data() - line.data()) + word.size());
    size_t e = k;
    while (e < line.size() && IsWordByte(line[e])) ++e;
    return line.substr(k, e - k);
}

// "#include <stdio.h>", "#include <vector>", "#include <bits/stdc++.h>".
bool IsStandardInclude(std::string_view line) {
    const size_t open = line.find('<');
    const size_t close = line.find('>', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) return false;
    const std::string_view name = line.substr(open + 1, close - open - 1);
    return Has(kStandardHeaders, name) || name.substr(0, 5) == "bits/" ||
           name.find_first_of("./") == std::string_view::npos;
}

// The name of "#define NAME(params) replacement" and where its parameters
// and replacement begin, or nothing for another directive.
struct DefineHead {
    std::string_view name;
    size_t parameters = std::string_view::npos;  // its "(", when it takes parameters
    size_t replacement = 0;
};

std::optional<DefineHead> ReadDefineHead(std::string_view line) {
    size_t k = SkipBlanks(line, 1);
    if (line.compare(k, 6, "define") != 0) return std::nullopt;
    k = SkipBlanks(line, k + 6);
    size_t e = k;
    while (e < line.size() && IsWordByte(line[e])) ++e;
    if (e == k) return std::nullopt;
    DefineHead head{line.substr(k, e - k), std::string_view::npos, e};
    if (e < line.size() && line[e] == '(') {
        const size_t close = line.find(')', e);
        if (close == std::string_view::npos) return std::nullopt;
        head.parameters = e;
        head.replacement = close + 1;
    }
    return head;
}

std::optional<MacroDefinition> ParseDefine(std::string_view line) {
    const auto head = ReadDefineHead(line);
    if (!head) return std::nullopt;
    MacroDefinition macro{std::string(head->name), {}, {}};
    if (head->parameters != std::string_view::npos) {
        const Tokens params = Tokenize(line.substr(head->parameters, head->replacement - head->parameters));
        for (int32_t i = 0; i < params.Size(); ++i)
            if (params.Kind(i) == TokenKind::Identifier) macro.parameters.emplace_back(params.Text(i));
    }
    for (const char c : line.substr(head->replacement)) {
        if (c == '\n' && !macro.replacement.empty() && macro.replacement.back() == '\\') macro.replacement.back() = ' ';
        else if (c != '\r') macro.replacement += c;
    }
    return macro;
}

}  // namespace

std::optional<std::string_view> DefinedName(std::string_view line) {
    const auto head = ReadDefineHead(line);
    return head ? std::optional<std::string_view>(head->name) : std::nullopt;
}

bool IsWrittenAsMacro(std::string_view word) {
    bool capital = false;
    for (const char c : word) {
        if (c >= 'A' && c <= 'Z') capital = true;
        else if (!(c >= '0' && c <= '9') && c != '_') return false;
    }
    return capital && word.size() >= 2;
}

FunctionReader::FunctionReader(const Tokens& tokens, const safety::HeaderTypes* headers)
    : tokens_(tokens), headers_(headers) {
    ReadMacros();
    for (const auto& [name, expansion] : macros_) macroNames_.Add(name);
    NoteHeaderMacros();
    for (const std::string& name : tokens_.macros.Words())
        if (FindMacro(name) == macros_.end()) unparsedMacros_.insert(name);
    for (const std::string_view name : unparsedMacros_) macroNames_.Add(name);
    knowsMacros_ = knowsMacros_ || !macros_.empty() || !unparsedMacros_.empty();
    ReadOutermostIncludes();
    ReadHeaderFunctions();
}

// Only an include that no brace holds declares what it declares for the
// whole file (one inside "namespace n {" declares n's names).
void FunctionReader::ReadOutermostIncludes() {
    size_t token = 0;
    int depth = 0;
    for (const int32_t at : tokens_.directives) {
        // Includes stand near the top: the braces are counted only up to the last.
        if (DirectiveWord(tokens_.text.substr(static_cast<size_t>(at))) != "include") continue;
        for (; token < tokens_.list.size() && tokens_.list[token].begin < at; ++token) {
            const auto i = static_cast<int32_t>(token);
            depth += tokens_.Is(i, "{") ? 1 : tokens_.Is(i, "}") ? -1 : 0;
        }
        if (depth != 0) continue;
        for (std::string& name : safety::IncludedNames(tokens_.text, {at}))
            outermostIncludes_.emplace_back(at, std::move(name));
    }
}

std::vector<std::string> FunctionReader::IncludesBefore(int32_t use) const {
    std::vector<std::string> names;
    for (const auto& [at, name] : outermostIncludes_)
        if (at < use && SeenWherever(at, use)) names.push_back(name);
    return names;
}

std::vector<std::string> FunctionReader::IncludesWhenIncluded() const {
    std::vector<std::string> names;
    for (const auto& [at, name] : outermostIncludes_)
        if (CompiledWhenIncluded(at)) names.push_back(name);
    return names;
}

std::vector<const safety::DeclaredFunction*> FunctionReader::HeaderFunctionsBefore(int32_t use) const {
    if (headers_ == nullptr) return {};
    return headers_->FunctionsFor(IncludesBefore(use));
}

// A name that the headers declare as a function and none #defines: a call
// of it is no macro, whatever its spelling.
void FunctionReader::ReadHeaderFunctions() {
    if (headers_ == nullptr || !foreignHeaders_) return;
    for (const safety::DeclaredFunction* f : HeaderFunctionsBefore(static_cast<int32_t>(tokens_.text.size())))
        if (IsWrittenAsMacro(f->name) && !headers_->Defines(f->name)) headerFunctions_.insert(f->name);
}

// The file's macros, then those of the tree's headers that it includes (in
// any configuration: every definition counts). A header's macro joins the
// file's table only when a use asks for it: a file sees many more of them
// than it uses.
void FunctionReader::ReadMacros() {
    for (size_t k = 0; k < tokens_.directives.size(); ++k) {
        const std::string_view line = tokens_.Directive(k);
        EnterConditional(tokens_.directives[k], line);
        NoteGuard(line);
        if (DirectiveWord(line) == "include") foreignHeaders_ = foreignHeaders_ || !IsStandardInclude(line);
        AddMacro(line);
    }
    if (headers_ == nullptr) return;
    reachedHeaders_ = headers_->HeadersReached(safety::IncludedNames(tokens_.text, tokens_.directives));
    for (auto& [name, expansion] : macros_) AddHeaderDefinitions(name, expansion);
}

// Each macro is read when a use first asks for it.
void FunctionReader::AddMacro(std::string_view line) {
    const auto head = ReadDefineHead(line);
    if (!head) return;
    AddDefinition(macros_[head->name], line);
    // Only a definition that spells a line word can make a macro report a line.
    lineDefinitions_ = lineDefinitions_ || SpellsLineWord(line);
}

void FunctionReader::AddDefinition(Expansion& expansion, std::string_view line) {
    if (expansion.definition.empty()) expansion.definition = line;
    else expansion.redefinitions.push_back(line);
}

// After the file's own definitions of the name, in the order the headers were added.
void FunctionReader::AddHeaderDefinitions(std::string_view name, Expansion& expansion) const {
    const safety::HeaderTypes::HeaderDefinitions* definitions = headers_->DefinitionsOf(name);
    if (definitions == nullptr) return;
    for (const auto& [header, definition] : *definitions)
        if (reachedHeaders_[header]) AddDefinition(expansion, definition->line);
}

// The names of the reached headers' macros, and whether one spells a line word.
void FunctionReader::NoteHeaderMacros() {
    for (size_t header = 0; header < reachedHeaders_.size(); ++header) {
        if (!reachedHeaders_[header]) continue;
        for (const safety::MacroLine& definition : headers_->DefinitionsIn(header)) {
            macroNames_.Add(definition.name);
            lineDefinitions_ = lineDefinitions_ || definition.spellsLineWord;
            knowsMacros_ = true;
        }
    }
}

FunctionReader::Macros::iterator FunctionReader::AdoptHeaderMacro(std::string_view word) const {
    if (headers_ == nullptr) return macros_.end();
    const safety::HeaderTypes::HeaderDefinitions* definitions = headers_->DefinitionsOf(word);
    if (definitions == nullptr) return macros_.end();
    Expansion expansion;
    AddHeaderDefinitions(word, expansion);
    if (expansion.definition.empty()) return macros_.end();  // no header that the file reaches defines it
    return macros_.emplace(definitions->front().second->name, std::move(expansion)).first;
}

// Every definition of a name adds its words; one that cannot be read makes
// the name unreadable.
const FunctionReader::Expansion& FunctionReader::Definitions(Expansion& expansion) {
    if (expansion.read) return expansion;
    expansion.read = true;
    std::vector<std::string_view> lines(1, expansion.definition);
    lines.insert(lines.end(), expansion.redefinitions.begin(), expansion.redefinitions.end());
    for (const std::string_view line : lines) {
        const auto macro = ParseDefine(line);
        if (!macro) {
            expansion.readable = false;
            continue;
        }
        // A leading sign, so that a "#" of the replacement opens no directive.
        // A paste reads as a word of its own, which no source spells.
        std::string replacement = "; " + macro->replacement;
        for (size_t at = replacement.find("##"); at != std::string::npos; at = replacement.find("##", at))
            replacement.replace(at, 2, std::string(" ") + kPaste + " ");
        const Tokens body = Tokenize(replacement);
        if (!body.complete) {
            expansion.readable = false;
            continue;
        }
        const auto isParameter = [&macro](std::string_view word) {
            return std::find(macro->parameters.begin(), macro->parameters.end(), word) != macro->parameters.end();
        };
        for (int32_t i = 0; i < body.Size(); ++i) {
            const std::string_view word = body.Text(i);
            if (const int32_t end = PlacelessAttributeEnd(body, i); end >= 0) {
                i = end;
                continue;
            }
            // "L ## text" makes a wide literal of a literal argument, a name of any other.
            const bool prefixesParameter = i > 0 && Has(kLiteralPrefixes, body.Text(i - 1)) && i + 1 < body.Size() &&
                                           body.Kind(i + 1) == TokenKind::Identifier && isParameter(body.Text(i + 1));
            if (word == kPaste) {
                expansion.prefixesLiteral = expansion.prefixesLiteral || prefixesParameter;
                expansion.readable = expansion.readable && prefixesParameter;
                continue;
            }
            expansion.opensScope = expansion.opensScope || word == "{" || word == "}" || word == ":";
            if (body.Kind(i) == TokenKind::Identifier && !isParameter(word)) expansion.words.emplace(word);
            if (body.Kind(i) == TokenKind::Identifier && body.Is(i + 1, "(")) expansion.calls.emplace_back(word);
        }
    }
    return expansion;
}

// What the macro expands to, the macros that names in turn, each once: read
// once for the file, however many of its functions use the macro.
const FunctionReader::Closure& FunctionReader::ClosureOf(std::string_view name, Expansion& expansion) const {
    if (expansion.closure) return *expansion.closure;
    Closure closure{true, false, false, {name}};
    std::unordered_set<std::string_view> expanded;
    for (size_t k = 0; k < closure.words.size() && closure.readable; ++k) {  // words grows as macros expand
        const std::string_view word = closure.words[k];
        if (!IsMacro(word)) continue;
        const auto macro = FindMacro(word);
        // Only a call written out shows that its argument is a literal.
        const bool reachedPaste = k > 0 && macro != macros_.end() && Definitions(macro->second).prefixesLiteral;
        if (reachedPaste) closure.readable = false;
        if (reachedPaste || !expanded.insert(word).second) continue;
        if (macro == macros_.end() || !Definitions(macro->second).readable) closure.readable = false;
        else closure.words.insert(closure.words.end(), macro->second.words.begin(), macro->second.words.end());
        closure.opensScope = closure.opensScope || (macro != macros_.end() && macro->second.opensScope);
    }
    SortUnique(closure.words);
    closure.reportsLine =
        std::any_of(closure.words.begin(), closure.words.end(), [](std::string_view w) { return IsLineWord(w); });
    expansion.closure = std::move(closure);
    return *expansion.closure;
}

bool FunctionReader::MayOpenScope(std::string_view word) const {
    if (!IsMacro(word)) return MayBeUnseenMacro(word);
    const auto macro = FindMacro(word);
    if (macro == macros_.end()) return true;
    const Closure& closure = ClosureOf(macro->first, macro->second);
    return !closure.readable || closure.opensScope;
}

bool FunctionReader::ReportsLine(std::string_view word) const {
    if (IsLineWord(word)) return true;
    if (!lineDefinitions_) return false;
    const auto macro = FindMacro(word);
    if (macro == macros_.end()) return false;
    const Closure& closure = ClosureOf(macro->first, macro->second);
    return closure.readable && closure.reportsLine;
}

std::vector<safety::MacroLine> MacroDefinitions(const Tokens& tokens) {
    std::vector<safety::MacroLine> definitions;
    for (size_t k = 0; k < tokens.directives.size(); ++k) {
        const std::string_view line = tokens.Directive(k);
        if (const auto head = ReadDefineHead(line))
            definitions.push_back({std::string(head->name), std::string(line), SpellsLineWord(line)});
    }
    return definitions;
}

// Read when a definition first asks: a file whose definitions are never
// read (most headers) never pays for it.
const FunctionReader::Names& FunctionReader::LineReporters() const {
    if (!lineReporters_) lineReporters_ = ReadLineReporters();
    return *lineReporters_;
}

// A function whose parameters default to a line reports its caller's line.
// Only the words of a parenthesized group after a name that holds a "="
// can make one: the others (most of a file's words) are never asked.
FunctionReader::Names FunctionReader::ReadLineReporters() const {
    std::vector<std::pair<int32_t, int32_t>> groups;  // each such group's "(" and ")"
    std::vector<std::pair<int32_t, bool>> open;       // each "(" open, and whether a "=" stands in it
    for (int32_t i = 0; i < tokens_.Size(); ++i) {
        const Token& token = tokens_.list[static_cast<size_t>(i)];
        if (token.end - token.begin != 1) continue;
        const char c = tokens_.text[static_cast<size_t>(token.begin)];
        if (c == '(' && tokens_.Partner(i) > i) open.emplace_back(i, false);
        if (c == '=' && !open.empty()) open.back().second = true;
        if (c != ')' || open.empty() || tokens_.Partner(open.back().first) != i) continue;
        const auto [at, defaults] = open.back();
        open.pop_back();
        if (defaults && !open.empty()) open.back().second = true;
        if (defaults && at > 0 && tokens_.Kind(at - 1) == TokenKind::Identifier) groups.emplace_back(at, i);
    }
    // Groups nest or follow each other: each token is asked once.
    std::sort(groups.begin(), groups.end());
    std::vector<int32_t> reporting;
    Names reporters;
    int32_t asked = 0;
    for (const auto& [from, to] : groups) {
        for (int32_t i = std::max(from, asked); i < to; ++i)
            if (tokens_.Kind(i) == TokenKind::Identifier && ReportsLine(tokens_.Text(i))) reporting.push_back(i);
        asked = std::max(asked, to);
    }
    for (const auto& [from, to] : groups) {
        const auto first = std::lower_bound(reporting.begin(), reporting.end(), from);
        if (first != reporting.end() && *first < to) reporters.emplace(tokens_.Text(from - 1));
    }
    return reporters;
}

// Adds what the macros among the words expand to, the macros those name in
// turn, each once; false when an expansion cannot be read. The words come
// out sorted, each once.
bool FunctionReader::ExpandAll(WordList& words) const {
    SortUnique(words);
    if (!knowsMacros_) return true;
    const size_t own = words.size();
    for (size_t k = 0; k < own; ++k) {
        const auto added = ExpansionWords(words[k]);
        if (!added) return false;
        words.insert(words.end(), (*added)->begin(), (*added)->end());
    }
    if (words.size() == own) return true;
    SortUnique(words);
    return true;
}

std::optional<const WordList*> FunctionReader::ExpansionWords(std::string_view word) const {
    static const WordList kNone;
    if (!IsMacro(word)) return &kNone;
    const auto macro = FindMacro(word);
    if (macro == macros_.end()) return std::nullopt;
    const Closure& closure = ClosureOf(macro->first, macro->second);
    if (!closure.readable) return std::nullopt;
    return &closure.words;
}

// Placeless attributes are no words, nor is the name that the definition
// declares; a macro that pastes a prefix before its argument is read only
// where it is called on a quoted literal.
bool FunctionReader::AddWords(int32_t from, int32_t to, int32_t declared, std::vector<std::string_view>& words,
                              bool sorted) const {
    ++reading_;
    WordList expansions;
    for (int32_t i = from; i < to; ++i) {
        if (tokens_.Kind(i) != TokenKind::Identifier || i == declared) continue;
        if (const int32_t end = PlacelessAttributeEnd(tokens_, i); end >= 0) {
            i = end;
            continue;
        }
        // A word no macro may be adds only itself, however often it stands.
        if (!macroNames_.MayHold(tokens_.Text(i))) {
            words.push_back(tokens_.Text(i));
            continue;
        }
        WordNumber& word = NumberOf(i);
        if (word.prefixesLiteral < 0) word.prefixesLiteral = PrefixesLiteral(word.text) ? 1 : 0;
        if (word.prefixesLiteral == 1 &&
            !(tokens_.Is(i + 1, "(") && IsQuotedLiteral(tokens_, i + 2) && tokens_.Partner(i + 1) == i + 3))
            return false;
        if (word.reading == reading_) continue;
        word.reading = reading_;
        words.push_back(word.text);
        if (!word.expansion) word.expansion = ExpansionWords(word.text);
        if (!*word.expansion) return false;
        expansions.insert(expansions.end(), (**word.expansion)->begin(), (**word.expansion)->end());
    }
    words.insert(words.end(), expansions.begin(), expansions.end());
    if (sorted) SortUnique(words);
    return true;
}

namespace {

// FNV-1a: identifiers are short, and a call to hash them costs more than the bytes.
uint64_t WordHash(std::string_view word) {
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : word) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
}

}  // namespace

// Only the words of definitions are numbered, as they are read: an open
// table of twice as many slots as the file has tokens, a probe or two per
// word.
FunctionReader::WordNumber& FunctionReader::NumberOf(int32_t i) const {
    if (wordOf_.empty()) {
        wordOf_.assign(static_cast<size_t>(tokens_.Size()), -1);
        size_t slots = 16;
        while (slots < 2 * static_cast<size_t>(tokens_.Size())) slots *= 2;
        slots_.assign(slots, -1);
    }
    int32_t& number = wordOf_[static_cast<size_t>(i)];
    if (number >= 0) return numbered_[static_cast<size_t>(number)];
    const std::string_view text = tokens_.Text(i);
    const size_t mask = slots_.size() - 1;
    size_t slot = WordHash(text) & mask;
    while (slots_[slot] >= 0 && numbered_[static_cast<size_t>(slots_[slot])].text != text) slot = (slot + 1) & mask;
    if (slots_[slot] < 0) {
        slots_[slot] = static_cast<int32_t>(numbered_.size());
        numbered_.push_back(WordNumber{text, 0, -1, std::nullopt});
    }
    number = slots_[slot];
    return numbered_[static_cast<size_t>(number)];
}

bool FunctionReader::PrefixesLiteral(std::string_view word) const {
    const auto macro = FindMacro(word);
    return macro != macros_.end() && Definitions(macro->second).prefixesLiteral;
}

FunctionReader::Macros::iterator FunctionReader::FindMacro(std::string_view word) const {
    if (!macroNames_.MayHold(word)) return macros_.end();
    const auto found = macros_.find(word);
    return found != macros_.end() ? found : AdoptHeaderMacro(word);
}

bool FunctionReader::IsMacro(std::string_view word) const {
    if (!macroNames_.MayHold(word)) return false;
    return FindMacro(word) != macros_.end() || (!unparsedMacros_.empty() && unparsedMacros_.count(word) != 0);
}

bool FunctionReader::MayBeUnseenMacro(std::string_view word) const {
    return foreignHeaders_ && IsWrittenAsMacro(word) && !IsMacro(word) && !IsStandardMacro(word) &&
           headerFunctions_.count(word) == 0;
}

// A call in the definition, or in a macro of the file that it expands.
bool FunctionReader::CallsUnseenMacro(const FunctionDefinition& d) const {
    if (!foreignHeaders_) return false;
    for (int32_t i = d.first; i < d.last; ++i)
        if (tokens_.Kind(i) == TokenKind::Identifier && tokens_.Is(i + 1, "(") && MayBeUnseenMacro(tokens_.Text(i)))
            return true;
    for (const std::string_view word : d.words) {
        const auto macro = FindMacro(word);
        if (macro == macros_.end()) continue;
        for (const std::string& call : Definitions(macro->second).calls)
            if (MayBeUnseenMacro(call)) return true;
    }
    return false;
}

bool FunctionReader::Placeless(const FunctionDefinition& d) const {
    if (CallsUnseenMacro(d)) return false;
    const Names& reporters = LineReporters();
    for (const std::string_view word : d.words)
        if (IsLineWord(word) || Has(kOrderWords, word) || (!reporters.empty() && reporters.count(word) != 0))
            return false;
    for (int32_t i = d.first; i < d.last; ++i) {
        // Asked of every token of the definition: its byte first, in place.
        const Token& token = tokens_.list[static_cast<size_t>(i)];
        if (token.end - token.begin != 1 || tokens_.text[static_cast<size_t>(token.begin)] != '[') continue;
        if (!tokens_.Is(i + 1, "[") || tokens_.Partner(i) != tokens_.Partner(i + 1) + 1) continue;
        for (int32_t k = i + 2; k < tokens_.Partner(i + 1); ++k) {
            if (tokens_.Is(k, "(")) k = tokens_.Partner(k);
            else if (tokens_.Kind(k) == TokenKind::Identifier && !IsPlacelessStandardOrVendor(tokens_, k)) return false;
        }
    }
    return true;
}

// A condition means the same at any place unless it reads a line or a
// counter, itself or through a macro.
bool FunctionReader::ReadsPlace(std::string_view condition) const {
    const Tokens tokens = Tokenize(condition);
    WordList words;
    for (int32_t i = 0; i < tokens.Size(); ++i)
        if (tokens.Kind(i) == TokenKind::Identifier) words.push_back(tokens.Text(i));
    if (!tokens.complete || !ExpandAll(words)) return true;
    return std::any_of(words.begin(), words.end(),
                       [](std::string_view w) { return IsLineWord(w) || w == "__COUNTER__"; });
}

// Moving a conditional moves a whole #if ... #endif of the body, whose
// conditions no directive of the run can change: the run holds no other
// directive. One in the head could name or declare the function otherwise
// in another configuration.
bool FunctionReader::HoldsOnlyPlacelessConditionals(const FunctionDefinition& d) const {
    const Tokens& t = tokens_;
    const int32_t body = t.list[static_cast<size_t>(d.body)].end;
    const int32_t last = t.list[static_cast<size_t>(d.last)].begin;
    int depth = 0;
    for (auto k = static_cast<size_t>(std::lower_bound(t.directives.begin(), t.directives.end(), d.item.begin) -
                                      t.directives.begin());
         k < t.directives.size() && t.directives[k] < d.item.end; ++k) {
        if (!t.directiveConditional[k] || t.directives[k] < body || t.directives[k] > last) return false;
        const std::string_view line = t.Directive(k);
        const std::string_view word = DirectiveWord(line);
        const bool opens = word.substr(0, 2) == "if";
        if (!opens && depth == 0) return false;  // an #else or #endif of a conditional opened before
        depth += opens ? 1 : word == "endif" ? -1 : 0;
        if (word != "else" && word != "endif" &&
            ReadsPlace(line.substr(static_cast<size_t>(word.data() - line.data()) + word.size())))
            return false;
    }
    return depth == 0;
}

namespace {

// The definition's own first token: past a block that only precedes it
// (a namespace, an extern "C" block); nothing when a macro call may stand
// in its head.
std::optional<int32_t> OwnFirst(const Tokens& t, const Element& e) {
    int32_t first = e.first;
    bool call = false;
    for (int32_t i = e.first; i < e.name; ++i) {
        if (t.Is(i, "{")) {
            i = t.Partner(i);
            first = i + 1;
            call = false;
        } else if (t.Is(i, "(")) {
            call = call || i == 0 || !Has(kTypeOperators, t.Text(i - 1));
            i = t.Partner(i);
        }
    }
    if (call) return std::nullopt;
    return first;
}

}  // namespace

std::optional<FunctionDefinition> FunctionReader::Read(const Element& e) const {
    const Tokens& t = tokens_;
    if (e.name < 0) return std::nullopt;
    const auto first = OwnFirst(t, e);
    if (!first || *first >= e.name || IsMacro(t.Text(e.name))) return std::nullopt;
    const auto begin = LinesBegin(t, *first);
    const auto end = LineEndAfter(t.text, t.list[static_cast<size_t>(e.last)].end);
    if (!begin || !end) return std::nullopt;
    FunctionDefinition d;
    d.first = *first;
    d.name = e.name;
    d.body = t.Partner(e.last);
    d.last = e.last;
    d.item = RunItem{*begin, *end, std::string(t.Text(e.name)), true};
    for (int32_t i = d.first; i < d.name; ++i)
        if (t.Kind(i) == TokenKind::Identifier && MayOpenScope(t.Text(i))) return std::nullopt;
    if (!HoldsOnlyPlacelessConditionals(d) || !AddWords(d.first, d.last + 1, d.name, d.words, false) ||
        !AddWords(d.first, d.body, d.name, d.headWords, true) || !Placeless(d))
        return std::nullopt;
    return d;
}

std::vector<FunctionRun> FunctionReader::Runs(const std::vector<Element>& elements,
                                              const std::function<bool(const FunctionDefinition&)>& takes) const {
    std::vector<FunctionRun> runs(1);
    for (size_t k = 0; k < elements.size(); ++k) {
        const auto isDefinition = [&elements](size_t at) { return at < elements.size() && elements[at].name >= 0; };
        // A definition between two other items is in no run.
        const bool neighboured = (k > 0 && isDefinition(k - 1)) || isDefinition(k + 1);
        auto d = neighboured ? Read(elements[k]) : std::nullopt;
        if (d && !takes(*d)) d.reset();
        FunctionRun& run = runs.back();
        if (!run.empty() && (!d || run.back().item.end != d->item.begin)) runs.emplace_back();
        if (d) runs.back().push_back(std::move(*d));
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const FunctionRun& run) { return run.size() < 2; }),
               runs.end());
    return runs;
}

// The level opened by the "{" before its first item: a class body when its
// head names a class, struct or union and no namespace or linkage.
bool HasAdjacentDefinitions(const std::vector<Element>& elements) {
    for (size_t k = 1; k < elements.size(); ++k)
        if (elements[k - 1].name >= 0 && elements[k].name >= 0) return true;
    return false;
}

bool IsClassBody(const Tokens& tokens, const std::vector<Element>& elements) {
    if (elements.empty() || elements.front().first == 0) return false;
    const int32_t brace = elements.front().first - 1;
    if (!tokens.Is(brace, "{")) return false;
    bool names = false;
    for (int32_t i = brace - 1; i >= 0; --i) {
        const std::string_view t = tokens.Text(i);
        if (t == ";" || t == "{" || t == "}") break;
        if (t == ")" || t == "]") i = tokens.Partner(i);
        else if (t == "namespace" || t == "extern") return false;
        else names = names || t == "class" || t == "struct" || t == "union";
    }
    return names;
}

void FunctionReader::EnterConditional(int32_t at, std::string_view line) {
    const std::string_view word = DirectiveWord(line);
    const bool opens = word.substr(0, 2) == "if";
    const bool alternative = word.substr(0, 2) == "el";  // elif, else, elifdef, ...
    if (!opens && !alternative && word != "endif") return;
    std::vector<int32_t> open = sections_.empty() ? std::vector<int32_t>{} : sections_.back();
    const auto section = static_cast<int32_t>(conditionals_.size());
    if ((alternative || word == "endif") && open.empty()) unbalanced_ = true;
    if ((alternative || word == "endif") && !open.empty()) open.pop_back();
    if (opens || alternative) open.push_back(section);
    conditionals_.push_back(at);
    sections_.push_back(std::move(open));
}

// "#ifndef G" followed at once by "#define G" opens an include guard.
void FunctionReader::NoteGuard(std::string_view line) {
    const std::string_view word = DirectiveWord(line);
    const auto define = ReadDefineHead(line);
    if (define && !pendingGuard_.empty() && define->name == pendingGuard_) guards_.insert(pendingSection_);
    pendingGuard_.clear();
    if (word != "ifndef") return;
    pendingGuard_ = std::string(DirectiveOperand(line));
    pendingSection_ = static_cast<int32_t>(conditionals_.size()) - 1;
}

bool FunctionReader::CompiledWhenIncluded(int32_t offset) const {
    if (unbalanced_) return false;
    const std::vector<int32_t> open = SectionsAt(offset);
    return std::all_of(open.begin(), open.end(), [this](int32_t section) { return guards_.count(section) != 0; });
}

std::vector<int32_t> FunctionReader::SectionsAt(int32_t offset) const {
    const auto after = std::upper_bound(conditionals_.begin(), conditionals_.end(), offset);
    if (after == conditionals_.begin()) return {};
    return sections_[static_cast<size_t>(after - conditionals_.begin() - 1)];
}

bool FunctionReader::SeenWherever(int32_t declaration, int32_t use) const {
    if (unbalanced_) return false;
    const std::vector<int32_t> outer = SectionsAt(declaration);
    const std::vector<int32_t> inner = SectionsAt(use);
    return outer.size() <= inner.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

// The run's first and last items, once fixed, stand before and after every
// other place: a pair with one of them in it needs no more. Fixing both ends
// whenever such a pair exists keeps every free item off the ends, so that a
// copy finds the same pairs and the same fixed items.
void FixOrderedUses(FunctionRun& run, const std::function<bool(size_t, size_t, std::string_view)>& ordered) {
    std::multimap<std::string_view, size_t> owners;
    safety::WordFilter keys;  // most words are turned away by it
    for (size_t k = 0; k < run.size(); ++k) {
        owners.emplace(run[k].item.key, k);
        if (!run[k].item.key.empty()) keys.Add(run[k].item.key);
    }
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t k = 0; k < run.size(); ++k)
        for (const std::string_view word : run[k].words) {
            if (word.empty() || !keys.MayHold(word)) continue;
            const auto [from, to] = owners.equal_range(word);
            for (auto it = from; it != to; ++it)
                if (it->second != k && ordered(k, it->second, word)) pairs.emplace_back(k, it->second);
        }
    const size_t last = run.size() - 1;
    const auto isEnd = [last](size_t k) { return k == 0 || k == last; };
    const bool endsHold = std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return isEnd(p.first) || isEnd(p.second); });
    if (endsHold) run.front().item.free = run.back().item.free = false;
    for (const auto& [k, j] : pairs)
        if (!endsHold || (!isEnd(k) && !isEnd(j))) run[k].item.free = run[j].item.free = false;
}

bool Holds(const WordList& words, std::string_view word) { return std::binary_search(words.begin(), words.end(), word); }

bool HeadHolds(const FunctionDefinition& d, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&d](std::string_view w) { return Holds(d.headWords, w); });
}

bool NeedsDefinition(const FunctionDefinition& d) { return HeadHolds(d, {"auto", "decltype", "constexpr", "consteval"}); }

namespace {

// The tokens before the body, one space between each two: what tells
// overloads apart, whatever the spacing.
std::string HeadText(const Tokens& t, const FunctionDefinition& d) {
    std::string head;
    for (int32_t i = d.first; i < d.body; ++i) {
        if (!head.empty()) head += ' ';
        head += t.Text(i);
    }
    return head;
}

// Definitions of one name (overloads) are keyed by their heads; they stay
// when one of them is a template, which a specialization must follow.
void KeyOverloads(const Tokens& t, const FunctionRun& run, std::vector<RunItem>& items) {
    std::map<std::string_view, std::vector<size_t>> named;
    for (size_t k = 0; k < run.size(); ++k) named[run[k].item.key].push_back(k);
    for (const auto& [name, indices] : named) {
        if (indices.size() < 2 ||
            std::any_of(indices.begin(), indices.end(), [&run](size_t k) { return HeadHolds(run[k], {"template"}); }))
            continue;
        for (const size_t k : indices) items[k].key = HeadText(t, run[k]);
    }
}

}  // namespace

void AddFunctionRun(const Tokens& tokens, const FunctionRun& run, Choices& out) {
    std::vector<RunItem> items;
    for (const FunctionDefinition& d : run) items.push_back(d.item);
    KeyOverloads(tokens, run, items);
    FixRepeatedKeys(items);
    AddRunChoices(tokens.text, items, out);
}

}  // namespace tessel::carrier
