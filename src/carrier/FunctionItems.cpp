#include "carrier/FunctionItems.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "carrier/LevelRuns.h"

namespace tessel::carrier {

namespace {

using Words = std::unordered_set<std::string_view>;

// A use of these shows where the code stands: a line number, directly or as
// a default argument, or an assertion that prints one.
const Words kLineWords = {"__LINE__", "__builtin_LINE", "source_location", "assert"};
// These tie a function to an order or a place: a counter, constructors that
// run in the order of definition, sections, vendor attributes, assembly and
// pragmas, which may change what follows them.
const Words kOrderWords = {"__COUNTER__", "__attribute__", "__declspec", "asm", "__asm__", "__asm", "_Pragma", "__pragma"};
// The standard attributes, which say nothing about order or place.
const Words kStandardAttributes = {"nodiscard",  "maybe_unused", "noreturn",           "deprecated", "likely",
                                   "unlikely",   "fallthrough",  "carries_dependency", "assume",     "no_unique_address"};
// Parentheses in a return type that are no macro call.
const Words kTypeOperators = {"decltype", "alignas", "noexcept", "sizeof", "alignof", "typeof", "__typeof__", "requires"};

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

bool Has(const Words& words, std::string_view word) { return words.count(word) != 0; }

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

// Capitals, digits and underscores, with a capital: how macros are named.
bool IsWrittenAsMacro(std::string_view word) {
    bool capital = false;
    for (const char c : word) {
        if (c >= 'A' && c <= 'Z') capital = true;
        else if (!(c >= '0' && c <= '9') && c != '_') return false;
    }
    return capital && word.size() >= 2;
}

bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

size_t SkipBlanks(std::string_view line, size_t k) {
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
    return k;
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

FunctionReader::FunctionReader(const Tokens& tokens, const safety::HeaderTypes* headers)
    : tokens_(tokens), headers_(headers) {
    ReadMacros();
    ReadLineReporters();
    ReadOutermostIncludes();
    ReadHeaderFunctions();
}

// Only an include that no brace holds declares what it declares for the
// whole file (one inside "namespace n {" declares n's names).
void FunctionReader::ReadOutermostIncludes() {
    size_t token = 0;
    int depth = 0;
    for (const int32_t at : tokens_.directives) {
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
// any configuration: every definition counts).
void FunctionReader::ReadMacros() {
    for (size_t k = 0; k < tokens_.directives.size(); ++k) {
        const std::string_view line = tokens_.Directive(k);
        EnterConditional(tokens_.directives[k], line);
        NoteGuard(line);
        if (DirectiveWord(line) == "include") foreignHeaders_ = foreignHeaders_ || !IsStandardInclude(line);
        AddMacro(line);
    }
    if (headers_ == nullptr) return;
    for (const std::string* line : headers_->DefinitionsFor(safety::IncludedNames(tokens_.text, tokens_.directives)))
        AddMacro(*line);
}

// Each macro is read when a use first asks for it: a file sees many more
// of its headers' macros than it uses.
void FunctionReader::AddMacro(std::string_view line) {
    const auto head = ReadDefineHead(line);
    if (!head) return;
    macros_[head->name].definitions.push_back(line);
    // Only a definition that spells a line word can make a macro report a line.
    for (const std::string_view word : kLineWords) lineDefinitions_ = lineDefinitions_ || line.find(word) != line.npos;
}

// Every definition of a name adds its words; one that cannot be read makes
// the name unreadable.
const FunctionReader::Expansion& FunctionReader::Definitions(Expansion& expansion) {
    if (expansion.read) return expansion;
    expansion.read = true;
    for (const std::string_view line : expansion.definitions) {
        const auto macro = ParseDefine(line);
        // A leading sign, so that a "#" of the replacement opens no directive.
        const std::string replacement = "; " + macro->replacement;
        const Tokens body = Tokenize(replacement);
        if (!body.complete) expansion.readable = false;
        for (int32_t i = 0; i < body.Size(); ++i) {
            const std::string_view word = body.Text(i);
            if (word == "##") expansion.readable = false;
            const bool parameter =
                std::find(macro->parameters.begin(), macro->parameters.end(), word) != macro->parameters.end();
            if (body.Kind(i) == TokenKind::Identifier && !parameter) expansion.words.emplace(word);
            if (body.Kind(i) == TokenKind::Identifier && body.Is(i + 1, "(")) expansion.calls.emplace_back(word);
        }
    }
    return expansion;
}

// What the macro expands to, the macros that names in turn, each once: read
// once for the file, however many of its functions use the macro.
const FunctionReader::Closure& FunctionReader::ClosureOf(std::string_view name, Expansion& expansion) const {
    if (expansion.closure) return *expansion.closure;
    Closure closure{true, false, {name}};
    std::unordered_set<std::string_view> expanded;
    for (size_t k = 0; k < closure.words.size() && closure.readable; ++k) {  // words grows as macros expand
        const std::string_view word = closure.words[k];
        if (!IsMacro(word) || !expanded.insert(word).second) continue;
        const auto macro = macros_.find(word);
        if (macro == macros_.end() || !Definitions(macro->second).readable) closure.readable = false;
        else closure.words.insert(closure.words.end(), macro->second.words.begin(), macro->second.words.end());
    }
    std::sort(closure.words.begin(), closure.words.end());
    closure.words.erase(std::unique(closure.words.begin(), closure.words.end()), closure.words.end());
    closure.reportsLine =
        std::any_of(closure.words.begin(), closure.words.end(), [](std::string_view w) { return Has(kLineWords, w); });
    expansion.closure = std::move(closure);
    return *expansion.closure;
}

bool FunctionReader::ReportsLine(std::string_view word) const {
    if (Has(kLineWords, word)) return true;
    if (!lineDefinitions_) return false;
    const auto macro = macros_.find(word);
    if (macro == macros_.end()) return false;
    const Closure& closure = ClosureOf(macro->first, macro->second);
    return closure.readable && closure.reportsLine;
}

std::vector<std::string> MacroDefinitions(const Tokens& tokens) {
    std::vector<std::string> definitions;
    for (size_t k = 0; k < tokens.directives.size(); ++k) {
        const std::string_view line = tokens.Directive(k);
        if (ParseDefine(line)) definitions.emplace_back(line);
    }
    return definitions;
}

// A function whose parameters default to a line reports its caller's line.
void FunctionReader::ReadLineReporters() {
    const auto reportsLine = [&](int32_t i) {
        return tokens_.Kind(i) == TokenKind::Identifier && ReportsLine(tokens_.Text(i));
    };
    int32_t i = 0;
    while (i < tokens_.Size() && !reportsLine(i)) ++i;
    if (i == tokens_.Size()) return;  // the common case
    // Counts before each token, so that a group is asked in constant time.
    std::vector<int32_t> lines(1, 0);
    std::vector<int32_t> defaults(1, 0);
    for (i = 0; i < tokens_.Size(); ++i) {
        lines.push_back(lines.back() + (reportsLine(i) ? 1 : 0));
        defaults.push_back(defaults.back() + (tokens_.Is(i, "=") ? 1 : 0));
    }
    for (i = 1; i < tokens_.Size(); ++i) {
        if (!tokens_.Is(i, "(") || tokens_.Kind(i - 1) != TokenKind::Identifier) continue;
        const auto open = static_cast<size_t>(i);
        const auto close = static_cast<size_t>(tokens_.Partner(i));
        if (lines[close] > lines[open] && defaults[close] > defaults[open]) lineReporters_.emplace(tokens_.Text(i - 1));
    }
}

// Adds what the macros among the words expand to, the macros those name in
// turn, each once; false when an expansion cannot be read. The words come
// out sorted, each once.
bool FunctionReader::ExpandAll(WordList& words) const {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    if (tokens_.macros.empty() && macros_.empty()) return true;
    const size_t own = words.size();
    for (size_t k = 0; k < own; ++k) {
        const std::string_view word = words[k];
        if (!IsMacro(word)) continue;
        const auto macro = macros_.find(word);
        if (macro == macros_.end()) return false;
        const Closure& closure = ClosureOf(macro->first, macro->second);
        if (!closure.readable) return false;
        words.insert(words.end(), closure.words.begin(), closure.words.end());
    }
    if (words.size() == own) return true;
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return true;
}

bool FunctionReader::AddWords(int32_t from, int32_t to, WordList& words) const {
    for (int32_t i = from; i < to; ++i)
        if (tokens_.Kind(i) == TokenKind::Identifier) words.push_back(tokens_.Text(i));
    return ExpandAll(words);
}

// One that the file #defines (even where its definition cannot be parsed)
// or a header of the tree that it includes.
bool FunctionReader::IsMacro(std::string_view word) const {
    return tokens_.macros.count(word) != 0 || macros_.count(word) != 0;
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
        const auto macro = macros_.find(word);
        if (macro == macros_.end()) continue;
        for (const std::string& call : Definitions(macro->second).calls)
            if (MayBeUnseenMacro(call)) return true;
    }
    return false;
}

bool FunctionReader::Placeless(const FunctionDefinition& d) const {
    if (CallsUnseenMacro(d)) return false;
    for (const std::string_view word : d.words)
        if (Has(kLineWords, word) || Has(kOrderWords, word) || lineReporters_.count(word) != 0) return false;
    for (int32_t i = d.first; i < d.last; ++i) {
        if (!tokens_.Is(i, "[") || !tokens_.Is(i + 1, "[") || tokens_.Partner(i) != tokens_.Partner(i + 1) + 1) continue;
        for (int32_t k = i + 2; k < tokens_.Partner(i + 1); ++k) {
            if (tokens_.Is(k, "(")) k = tokens_.Partner(k);
            else if (tokens_.Kind(k) == TokenKind::Identifier && !Has(kStandardAttributes, tokens_.Text(k))) return false;
        }
    }
    return true;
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
    if (!first || *first == 0 || *first >= e.name || IsMacro(t.Text(e.name))) return std::nullopt;
    const auto begin = LineEndAfter(t.text, t.list[static_cast<size_t>(*first - 1)].end);
    const auto end = LineEndAfter(t.text, t.list[static_cast<size_t>(e.last)].end);
    if (!begin || !end || *begin > t.list[static_cast<size_t>(*first)].begin || t.DirectiveBetween(*begin, *end))
        return std::nullopt;
    FunctionDefinition d;
    d.first = *first;
    d.name = e.name;
    d.body = t.Partner(e.last);
    d.last = e.last;
    d.item = RunItem{*begin, *end, std::string(t.Text(e.name)), true};
    if (!AddWords(d.first, d.last + 1, d.words) || !AddWords(d.first, d.body, d.headWords) || !Placeless(d))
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

void FixOrderedUses(FunctionRun& run, const std::function<bool(size_t, size_t, std::string_view)>& ordered) {
    std::multimap<std::string_view, size_t> owners;
    for (size_t k = 0; k < run.size(); ++k) owners.emplace(run[k].item.key, k);
    for (size_t k = 0; k < run.size(); ++k)
        for (const std::string_view word : run[k].words) {
            const auto [from, to] = owners.equal_range(word);
            for (auto it = from; it != to; ++it)
                if (it->second != k && ordered(k, it->second, word)) {
                    run[k].item.free = false;
                    run[it->second].item.free = false;
                }
        }
}

bool Holds(const WordList& words, std::string_view word) { return std::binary_search(words.begin(), words.end(), word); }

bool HeadHolds(const FunctionDefinition& d, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&d](std::string_view w) { return Holds(d.headWords, w); });
}

bool NeedsDefinition(const FunctionDefinition& d) { return HeadHolds(d, {"auto", "decltype", "constexpr", "consteval"}); }

void AddFunctionRun(std::string_view text, const FunctionRun& run, Choices& out) {
    std::vector<RunItem> items;
    for (const FunctionDefinition& d : run) items.push_back(d.item);
    FixRepeatedKeys(items);
    AddRunChoices(text, items, out);
}

}  // namespace tessel::carrier
