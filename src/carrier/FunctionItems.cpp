#include "carrier/FunctionItems.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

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

constexpr int kMaxExpansionDepth = 64;

bool Has(const Words& words, std::string_view word) { return words.count(word) != 0; }

// Where the line of the token at i ends (after its line end), when nothing
// but blanks or a line comment follows the token on it.
std::optional<int32_t> LineEndAfter(const Tokens& t, int32_t i) {
    const auto from = static_cast<size_t>(t.list[static_cast<size_t>(i)].end);
    const size_t newline = t.text.find('\n', from);
    if (newline == std::string_view::npos) return std::nullopt;
    const std::string_view rest = t.text.substr(from, newline - from);
    const size_t code = rest.find_first_not_of(" \t\r");
    if (code != std::string_view::npos && rest.substr(code, 2) != "//") return std::nullopt;
    return static_cast<int32_t>(newline + 1);
}

// The text of the directive that begins at from: up to the line end that no
// backslash splices and no comment spans.
std::string_view DirectiveText(std::string_view text, size_t from) {
    size_t p = from;
    while (p < text.size() && text[p] != '\n') {
        if (text.compare(p, 2, "/*") == 0) {
            const size_t close = text.find("*/", p + 2);
            p = close == std::string_view::npos ? text.size() : close + 2;
        } else if (text[p] == '\\' && text.compare(p + 1, 1, "\n") == 0) {
            p += 2;
        } else if (text[p] == '\\' && text.compare(p + 1, 2, "\r\n") == 0) {
            p += 3;
        } else {
            ++p;
        }
    }
    return text.substr(from, p - from);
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

// "#define NAME(params) replacement", or nothing for another directive.
std::optional<MacroDefinition> ParseDefine(std::string_view line) {
    size_t k = SkipBlanks(line, 1);
    if (line.compare(k, 6, "define") != 0) return std::nullopt;
    k = SkipBlanks(line, k + 6);
    size_t e = k;
    while (e < line.size() && IsWordByte(line[e])) ++e;
    if (e == k) return std::nullopt;
    MacroDefinition macro{std::string(line.substr(k, e - k)), {}, {}};
    if (e < line.size() && line[e] == '(') {
        const size_t close = line.find(')', e);
        if (close == std::string_view::npos) return std::nullopt;
        const Tokens params = Tokenize(line.substr(e, close + 1 - e));
        for (int32_t i = 0; i < params.Size(); ++i)
            if (params.Kind(i) == TokenKind::Identifier) macro.parameters.emplace_back(params.Text(i));
        e = close + 1;
    }
    for (const char c : line.substr(e)) {
        if (c == '\n' && !macro.replacement.empty() && macro.replacement.back() == '\\') macro.replacement.back() = ' ';
        else if (c != '\r') macro.replacement += c;
    }
    return macro;
}

}  // namespace

FunctionReader::FunctionReader(const Tokens& tokens) : tokens_(tokens) {
    ReadMacros();
    ReadLineReporters();
}

// Every definition of a name adds its words; one that cannot be read makes
// the name unreadable.
void FunctionReader::ReadMacros() {
    for (const int32_t at : tokens_.directives) {
        const std::string_view line = DirectiveText(tokens_.text, static_cast<size_t>(at));
        EnterConditional(at, line);
        const auto macro = ParseDefine(line);
        if (!macro) continue;
        Expansion& expansion = macros_[macro->name];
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
        }
    }
}

// A function whose parameters default to a line reports its caller's line.
void FunctionReader::ReadLineReporters() {
    std::set<std::string_view> lineMacros;
    for (const auto& macro : macros_) {
        std::set<std::string_view> words;
        if (Expand(macro.first, words, 0) &&
            std::any_of(words.begin(), words.end(), [](std::string_view w) { return Has(kLineWords, w); }))
            lineMacros.insert(macro.first);
    }
    // Counts before each token, so that a group is asked in constant time.
    std::vector<int32_t> lines(1, 0);
    std::vector<int32_t> defaults(1, 0);
    for (int32_t i = 0; i < tokens_.Size(); ++i) {
        const std::string_view word = tokens_.Text(i);
        const bool line = Has(kLineWords, word) || lineMacros.count(word) != 0;
        lines.push_back(lines.back() + (line ? 1 : 0));
        defaults.push_back(defaults.back() + (tokens_.Is(i, "=") ? 1 : 0));
    }
    for (int32_t i = 1; i < tokens_.Size(); ++i) {
        if (!tokens_.Is(i, "(") || tokens_.Kind(i - 1) != TokenKind::Identifier) continue;
        const auto open = static_cast<size_t>(i);
        const auto close = static_cast<size_t>(tokens_.Partner(i));
        if (lines[close] > lines[open] && defaults[close] > defaults[open]) lineReporters_.emplace(tokens_.Text(i - 1));
    }
}

// Adds what a macro expands to, the macros it names expanded in turn; false
// when an expansion cannot be read.
bool FunctionReader::Expand(std::string_view word, std::set<std::string_view>& words, int depth) const {
    if (tokens_.macros.count(word) == 0) return true;
    const auto macro = macros_.find(word);
    if (macro == macros_.end() || !macro->second.readable || depth > kMaxExpansionDepth) return false;
    for (const std::string& inner : macro->second.words)
        if (words.insert(inner).second && !Expand(inner, words, depth + 1)) return false;
    return true;
}

bool FunctionReader::AddWords(int32_t from, int32_t to, std::set<std::string_view>& words) const {
    for (int32_t i = from; i < to; ++i)
        if (tokens_.Kind(i) == TokenKind::Identifier && words.insert(tokens_.Text(i)).second &&
            !Expand(tokens_.Text(i), words, 0))
            return false;
    return true;
}

bool FunctionReader::Placeless(const FunctionDefinition& d) const {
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
    if (!first || *first == 0 || *first >= e.name || t.macros.count(t.Text(e.name)) != 0) return std::nullopt;
    const auto begin = LineEndAfter(t, *first - 1);
    const auto end = LineEndAfter(t, e.last);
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
    for (const Element& e : elements) {
        auto d = Read(e);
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
bool FunctionReader::IsClassBody(const std::vector<Element>& elements) const {
    if (elements.empty() || elements.front().first == 0) return false;
    const int32_t brace = elements.front().first - 1;
    if (!tokens_.Is(brace, "{")) return false;
    bool names = false;
    for (int32_t i = brace - 1; i >= 0; --i) {
        const std::string_view t = tokens_.Text(i);
        if (t == ";" || t == "{" || t == "}") break;
        if (t == ")" || t == "]") i = tokens_.Partner(i);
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

namespace {

void FixSharedNames(FunctionRun& run) {
    std::map<std::string_view, int> count;
    for (const FunctionDefinition& d : run) ++count[d.item.key];
    for (FunctionDefinition& d : run)
        if (count[d.item.key] > 1) d.item.free = false;
}

}  // namespace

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

bool HeadHolds(const FunctionDefinition& d, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&d](std::string_view w) { return d.headWords.count(w) != 0; });
}

bool NeedsDefinition(const FunctionDefinition& d) { return HeadHolds(d, {"auto", "decltype", "constexpr", "consteval"}); }

void AddFunctionRun(std::string_view text, FunctionRun run, Choices& out) {
    FixSharedNames(run);
    std::vector<RunItem> items;
    for (const FunctionDefinition& d : run) items.push_back(d.item);
    AddRunChoices(text, items, out);
}

}  // namespace tessel::carrier
