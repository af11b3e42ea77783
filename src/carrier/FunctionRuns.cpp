#include "carrier/FunctionRuns.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "carrier/Conditionals.h"
#include "carrier/WordSet.h"

namespace tessel::carrier {

namespace {

using TokenRange = std::vector<std::string_view>;

struct Prototype {
    int32_t last = 0;  // its ";"
    std::string_view name;
    std::vector<TokenRange> parameters;
};

// The parameters between the parentheses at open, split at their commas.
std::vector<TokenRange> ParametersAt(const Tokens& t, int32_t open) {
    std::vector<TokenRange> parameters(1);
    const int32_t close = t.Partner(open);
    for (int32_t i = open + 1; i < close; ++i) {
        if (t.Is(i, ",")) {
            parameters.emplace_back();
            continue;
        }
        const int32_t to = t.Partner(i) > i ? t.Partner(i) : i;  // a bracket group, whole
        for (int32_t k = i; k <= to; ++k) parameters.back().push_back(t.Text(k));
        i = to;
    }
    if (parameters.size() == 1 && parameters.front().empty()) parameters.clear();
    return parameters;
}

// What may follow a prototype's parameters before its ";".
bool IsPrototypeTail(const Tokens& t, int32_t from, int32_t semicolon) {
    static const WordSet kQualifiers = {"const", "volatile", "noexcept", "&", "&&"};
    static const WordSet kCalls = {"noexcept", "throw", "__attribute__", "__asm__", "asm"};
    for (int32_t i = from; i < semicolon; ++i) {
        if (t.Is(i + 1, "(") && kCalls.Contains(t.Text(i))) i = t.Partner(i + 1);
        else if (!kQualifiers.Contains(t.Text(i))) return false;
    }
    return true;
}

// "type name(parameters);" with nothing else: no initializer, no typedef,
// no braces, one declarator.
std::optional<Prototype> PrototypeOf(const Tokens& t, const Element& e) {
    if (e.name >= 0 || !t.Is(e.last, ";")) return std::nullopt;
    for (int32_t i = e.first; i < e.last; ++i) {
        const std::string_view word = t.Text(i);
        if (word == "=" || word == "{" || word == "typedef" || word == "friend" || word == "using") return std::nullopt;
        if (word == "(" && i > e.first + 1 && t.Kind(i - 1) == TokenKind::Identifier && !IsKeyword(t.Text(i - 1)))
            return IsPrototypeTail(t, t.Partner(i) + 1, e.last)
                       ? std::optional<Prototype>(Prototype{e.last, t.Text(i - 1), ParametersAt(t, i)})
                       : std::nullopt;
        if (word == "(" || word == "[") i = t.Partner(i);
    }
    return std::nullopt;
}

// A definition's parameter is declared by the prototype's when they are
// alike, or alike but for the definition's name of the parameter.
bool DeclaresParameter(const TokenRange& declared, const TokenRange& defined) {
    if (declared == defined) return true;
    const auto name = std::find_if(defined.rbegin(), defined.rend(), [](std::string_view w) {
        const char c = w.empty() ? '\0' : w[0];
        return ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') && !IsKeyword(w);
    });
    if (name == defined.rend() || name == std::prev(defined.rend())) return false;
    TokenRange unnamed = defined;
    unnamed.erase(unnamed.begin() + (std::distance(name, defined.rend()) - 1));
    return declared == unnamed;
}

bool Declares(const Prototype& p, const Tokens& t, const FunctionDefinition& d) {
    if (p.name != d.item.key) return false;
    const std::vector<TokenRange> defined = ParametersAt(t, d.name + 1);
    if (p.parameters.size() != defined.size()) return false;
    for (size_t k = 0; k < defined.size(); ++k)
        if (!DeclaresParameter(p.parameters[k], defined[k])) return false;
    return true;
}

// Whether a call before the definition sees what a call after it sees.
bool DeclaredBefore(const Tokens& t, const FunctionDefinition& d, const std::vector<Prototype>& before) {
    if (NeedsDefinition(d)) return false;
    if (t.Is(d.name - 1, "::")) return true;
    return std::any_of(before.begin(), before.end(), [&](const Prototype& p) { return Declares(p, t, d); });
}

// Whether every definition of each name of the run is declared before it.
std::map<std::string_view, bool> DeclaredNames(const Tokens& t, const FunctionRun& run,
                                               const std::vector<Prototype>& before) {
    std::map<std::string_view, bool> declared;
    for (const FunctionDefinition& d : run) {
        const bool is = DeclaredBefore(t, d, before);
        const auto [it, first] = declared.emplace(d.item.key, is);
        if (!first) it->second = it->second && is;
    }
    return declared;
}

// The language and the library call these without the program writing their
// names: an operator (also a user-defined literal or a conversion), the begin
// and end of a range-for, the get of a structured binding, and what the
// library finds by argument-dependent lookup (swap in the algorithms, the
// ranges' begin, size, data, ...). No use shows that a function needs one.
bool MayBeCalledUnnamed(const Tokens& t, const FunctionDefinition& d) {
    static const WordSet kNames = {
        "begin", "end", "rbegin", "rend", "size", "data", "empty", "get", "swap", "iter_swap", "iter_move"};
    if (kNames.Contains(d.item.key)) return true;
    for (int32_t i = d.first; i <= d.name; ++i)
        if (t.Is(i, "operator")) return true;
    return false;
}

// A level of the file that no namespace or class holds: the file's, or an
// extern "C" block at the file's level.
bool IsOutermostLevel(const Tokens& t, const std::vector<Element>& elements) {
    if (elements.empty()) return false;
    const int32_t brace = elements.front().first - 1;
    if (brace < 0) return true;
    if (!t.Is(brace, "{") || !(t.Is(brace - 1, "\"C\"") || t.Is(brace - 1, "\"C++\"")) || !t.Is(brace - 2, "extern"))
        return false;
    for (int32_t i = 0; i < brace; ++i)
        if (t.Is(i, "{") && t.Partner(i) > brace) return false;
    return true;
}

// Prototypes whose names and parameters point into the header's.
std::vector<Prototype> AsPrototypes(const std::vector<const safety::DeclaredFunction*>& functions) {
    std::vector<Prototype> prototypes;
    for (const safety::DeclaredFunction* f : functions) {
        Prototype p{0, f->name, {}};
        for (const std::vector<std::string>& parameter : f->parameters)
            p.parameters.emplace_back(parameter.begin(), parameter.end());
        prototypes.push_back(std::move(p));
    }
    return prototypes;
}

// Collects the prototypes of a header that every configuration including it sees.
class HeaderPrototypes : public WalkObserver {
public:
    HeaderPrototypes(const FunctionReader& reader, std::vector<safety::DeclaredFunction>& out)
        : reader_(reader), out_(out) {}
    void DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) override {
        const Tokens& t = walk.tokens();
        if (!IsOutermostLevel(t, elements)) return;
        for (const Element& e : elements) {
            const auto p = PrototypeOf(t, e);
            const int32_t begin = t.list[static_cast<size_t>(e.first)].begin;
            const int32_t end = t.list[static_cast<size_t>(e.last)].end;
            if (!p || t.DirectiveBetween(begin, end) || !reader_.CompiledWhenIncluded(begin)) continue;
            safety::DeclaredFunction f{std::string(p->name), {}};
            for (const TokenRange& parameter : p->parameters) f.parameters.emplace_back(parameter.begin(), parameter.end());
            out_.push_back(std::move(f));
        }
    }

private:
    const FunctionReader& reader_;
    std::vector<safety::DeclaredFunction>& out_;
};

}  // namespace

safety::HeaderFunctions HeaderFunctionsOf(std::string_view source) {
    const Tokens tokens = Tokenize(source);
    safety::HeaderFunctions functions;
    functions.definitions = MacroDefinitions(tokens);  // whatever else is known, its macros are
    if (!tokens.complete || (HoldsConditionals(tokens) && !ConditionalsAreSound(tokens))) return functions;
    const FunctionReader reader(tokens);
    HeaderPrototypes collector(reader, functions.declared);
    if (!Walk(tokens, collector).Run()) functions.declared.clear();
    else functions.includes = reader.IncludesWhenIncluded();
    return functions;
}

void FunctionRuns::DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) {
    if (!HasAdjacentDefinitions(elements) || IsClassBody(walk.tokens(), elements)) return;  // see MemberFunctions.h
    if (!reader_) reader_.emplace(walk.tokens(), walk.headers());
    const Tokens& t = walk.tokens();
    std::vector<Prototype> prototypes;
    for (const Element& e : elements)
        if (auto p = PrototypeOf(t, e)) prototypes.push_back(std::move(*p));
    const bool outermost = IsOutermostLevel(t, elements);
    for (FunctionRun& run : reader_->Runs(elements, [](const FunctionDefinition&) { return true; })) {
        std::vector<Prototype> before =
            outermost ? AsPrototypes(reader_->HeaderFunctionsBefore(run.front().item.begin)) : std::vector<Prototype>{};
        for (const Prototype& p : prototypes)
            if (p.last < run.front().first &&
                reader_->SeenWherever(t.list[static_cast<size_t>(p.last)].end, run.front().item.begin))
                before.push_back(p);
        const auto declared = DeclaredNames(t, run, before);
        FixOrderedUses(run, [&declared](size_t, size_t, std::string_view word) { return !declared.at(word); });
        for (FunctionDefinition& d : run)
            if (!declared.at(d.item.key) && MayBeCalledUnnamed(t, d)) d.item.free = false;
        AddFunctionRun(t, run, out_);
    }
}

}  // namespace tessel::carrier
