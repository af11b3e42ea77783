#include "carrier/Conditionals.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "carrier/BraceNesting.h"

namespace tessel::carrier {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The directive's name ("ifdef") and the rest of it, trimmed ("X").
std::pair<std::string_view, std::string_view> NameAndRest(const Tokens& t, size_t k) {
    std::string_view text = t.Directive(k).substr(1);
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    size_t e = 0;
    while (e < text.size() && !IsBlank(text[e]) && text[e] != '(' && text[e] != '/') ++e;
    std::string_view rest = text.substr(e);
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    return {text.substr(0, e), rest};
}


// A branch of a conditional: tokens first..last, last excluded.
struct Branch {
    int32_t first = 0;
    int32_t last = 0;
    size_t opening = 0;  // the directive that opens its conditional
};

bool Balances(const Tokens& t, const Branch& b) {
    for (int32_t i = b.first; i < b.last; ++i) {
        const int32_t partner = t.Partner(i);
        if (partner >= 0 && (partner < b.first || partner >= b.last)) return false;
    }
    return true;
}

// One conditional, #if to #endif.
struct Conditional {
    size_t opening = 0;  // its #if among the directives
    int32_t begin = 0;   // bytes: from its #if to the end of its #endif
    int32_t end = 0;
    std::vector<Branch> branches;
    bool hasElse = false;
    // The branch around it (its conditional's #if, its number); none at the outermost level.
    std::pair<size_t, size_t> within{SIZE_MAX, 0};
};

struct Sections {
    bool nested = true;  // every #elif, #else and #endif has its #if, and every #if its #endif
    std::vector<Branch> branches;
    std::vector<size_t> branchCount;         // per opening directive's index in directives
    std::vector<Conditional> conditionals;  // in the order of their #endif: inner ones first
};

Sections ReadSections(const Tokens& t) {
    Sections s;
    s.branchCount.assign(t.directives.size(), 0);
    struct Open {
        Conditional conditional;
        int32_t first;
    };
    std::vector<Open> open;
    for (size_t k = 0; k < t.directives.size(); ++k) {
        if (!t.directiveConditional[k]) continue;
        const std::string_view name = NameAndRest(t, k).first;
        const int32_t at = t.FirstAt(t.directives[k]);
        if (name.substr(0, 2) == "if") {
            Conditional c{k, t.directives[k], 0, {}, false, {SIZE_MAX, 0}};
            if (!open.empty()) c.within = {open.back().conditional.opening, open.back().conditional.branches.size()};
            open.push_back({std::move(c), at});
            continue;
        }
        if (open.empty()) {
            s.nested = false;
            return s;
        }
        Open& o = open.back();
        const Branch b{o.first, at, o.conditional.opening};
        s.branches.push_back(b);
        ++s.branchCount[b.opening];
        o.conditional.branches.push_back(b);
        o.first = at;
        if (name == "else") o.conditional.hasElse = true;
        if (name == "endif") {
            o.conditional.end = t.directiveEnds[k];
            s.conditionals.push_back(std::move(o.conditional));
            open.pop_back();
        }
    }
    s.nested = open.empty();
    return s;
}

bool IsLinkageOpening(const Tokens& t, const Branch& b) {
    return b.last - b.first == 3 && t.Is(b.first, "extern") && t.Is(b.first + 1, "\"C\"") && t.Is(b.first + 2, "{");
}

// An unbalanced branch is sound only as one half of a linkage wrapper.
bool IsWrapperHalf(const Tokens& t, const Sections& s, const Branch& b) {
    if (s.branchCount[b.opening] != 1) return false;
    const bool opening = IsLinkageOpening(t, b);
    if (!opening && !(b.last - b.first == 1 && t.Is(b.first, "}"))) return false;
    const int32_t brace = opening ? b.first + 2 : b.first;
    const int32_t partner = t.Partner(brace);
    return std::any_of(s.branches.begin(), s.branches.end(), [&](const Branch& other) {
        const bool matches = opening ? other.last - other.first == 1 && other.first == partner
                                     : IsLinkageOpening(t, other) && other.first + 2 == partner;
        return matches && s.branchCount[other.opening] == 1 &&
               NameAndRest(t, other.opening) == NameAndRest(t, b.opening);
    });
}

bool AnyWithin(const std::vector<int32_t>& offsets, int32_t begin, int32_t end) {
    const auto first = std::lower_bound(offsets.begin(), offsets.end(), begin);
    return first != offsets.end() && *first < end;
}

// Where the head of the block opened at brace begins: after the item or
// statement before it.
int32_t HeadStart(const Tokens& t, int32_t brace) {
    int32_t j = brace - 1;
    while (j >= 0) {
        const std::string_view s = t.Text(j);
        if (s == ";" || s == "{" || s == "}" || s == "(" || s == "[") break;
        j = (s == ")" || s == "]") ? t.Partner(j) - 1 : j - 1;
    }
    return j + 1;
}

// A namespace, class or linkage block: its items are not code that runs.
bool HostsDeclarations(const Tokens& t, int32_t brace) {
    static const std::vector<std::string_view> kWords = {"namespace", "class", "struct", "union", "enum"};
    for (int32_t j = brace - 1; j >= 0; --j) {
        const std::string_view s = t.Text(j);
        if (s == ";" || s == "{" || s == "}" || s == ")" || s == "=") return false;
        if (std::find(kWords.begin(), kWords.end(), s) != kWords.end()) return true;
        if (s == "extern" && j + 1 < brace && t.Kind(j + 1) == TokenKind::Literal) return true;
    }
    return false;
}

// After each directive, how many conditionals are open.
std::vector<int32_t> DepthsAfterDirectives(const Tokens& t) {
    std::vector<int32_t> depths;
    depths.reserve(t.directives.size());
    int32_t depth = 0;
    for (size_t k = 0; k < t.directives.size(); ++k) {
        if (t.directiveConditional[k]) {
            const std::string_view name = NameAndRest(t, k).first;
            if (name.substr(0, 2) == "if") ++depth;
            else if (name == "endif") depth = std::max(0, depth - 1);
        }
        depths.push_back(depth);
    }
    return depths;
}

// How many conditionals are open at a byte: after the directives before it.
int32_t DepthAt(const Tokens& t, const std::vector<int32_t>& depths, int32_t offset) {
    const auto before = std::lower_bound(t.directives.begin(), t.directives.end(), offset) - t.directives.begin();
    return before == 0 ? 0 : depths[static_cast<size_t>(before - 1)];
}

using Names = std::unordered_set<std::string_view>;

// The names in the conditional sections of a block, its head included: a
// section that opens before the head and closes inside the block (a head
// written twice) counts too.
Names NamesInSections(const Tokens& t, const std::vector<int32_t>& depths, int32_t brace) {
    const auto beginOf = [&t](int32_t i) { return t.list[static_cast<size_t>(i)].begin; };
    const int32_t head = HeadStart(t, brace);
    const int32_t close = t.Partner(brace);
    const int32_t base = std::min(DepthAt(t, depths, beginOf(head)), DepthAt(t, depths, beginOf(close)));
    Names names;
    auto next = static_cast<size_t>(std::lower_bound(t.directives.begin(), t.directives.end(), beginOf(head)) -
                                    t.directives.begin());
    int32_t depth = DepthAt(t, depths, beginOf(head));
    for (int32_t i = head; i <= close; ++i) {
        for (; next < t.directives.size() && t.directives[next] < beginOf(i); ++next) depth = depths[next];
        if (depth > base && t.Kind(i) == TokenKind::Identifier) names.insert(t.Text(i));
    }
    return names;
}

// The brackets of a branch that it does not close itself, the tokens hidden
// from the walk left out.
struct Signature {
    std::string closers;  // in their order
    std::string openers;

    // What the branch does to the brackets around it, by kind: a closer that
    // an opener of its kind follows (`} namespace N {`) leaves them as they were.
    std::string Effect() const {
        std::string c = closers;
        std::string o = openers;
        while (!c.empty() && !o.empty() && Opener(c.back()) == o.front()) {
            c.pop_back();
            o.erase(0, 1);
        }
        return c + o;
    }
    size_t Size() const { return closers.size() + openers.size(); }
    static char Opener(char closer) { return closer == ')' ? '(' : closer == ']' ? '[' : '{'; }
};

// Nothing when a closer meets an opener of another kind.
std::optional<Signature> SignatureOf(const Tokens& t, const Branch& b, const std::vector<bool>& hidden) {
    Signature sig;
    for (int32_t i = b.first; i < b.last; ++i) {
        const Token& token = t.list[static_cast<size_t>(i)];
        if (token.end - token.begin != 1 || hidden[static_cast<size_t>(i)]) continue;  // brackets are one byte
        const char c = t.text[static_cast<size_t>(token.begin)];
        if (c == '(' || c == '[' || c == '{') {
            sig.openers.push_back(c);
        } else if (c == ')' || c == ']' || c == '}') {
            if (sig.openers.empty()) sig.closers.push_back(c);
            else if (sig.openers.back() == Signature::Opener(c)) sig.openers.pop_back();
            else return std::nullopt;
        }
    }
    return sig;
}

bool IsNamespaceOrLinkage(const Tokens& t, int32_t brace) {
    int32_t h = HeadStart(t, brace);
    if (t.Is(h, "inline")) ++h;
    return t.Is(h, "namespace") || (t.Is(h, "extern") && h + 1 < brace && t.Kind(h + 1) == TokenKind::Literal);
}

using Span = std::pair<int32_t, int32_t>;

// The tokens of one configuration's bytes begin..end.
std::pair<int32_t, int32_t> TokensWithin(const Tokens& t, Span bytes) {
    return {t.FirstAt(bytes.first), t.FirstAt(bytes.second)};
}

// What a section that does not balance could change: the section, every
// bracket pair that it opens or closes with the construct's head, and the
// outermost block around them that is not a namespace or linkage block (a
// class, a function), whose code may read differently in another
// configuration.
Span Unsettled(const Tokens& t, const BraceNesting& braces, Span section) {
    const auto [first, last] = TokensWithin(t, section);
    if (first >= last) return section;
    int32_t lo = first;
    int32_t hi = last - 1;
    for (int32_t i = first; i < last; ++i) {
        const int32_t partner = t.Partner(i);
        if (partner >= 0 && partner < first) lo = std::min(lo, HeadStart(t, partner));
        if (partner >= last) hi = std::max(hi, partner);
    }
    for (const int32_t end : {lo, hi}) {
        int32_t outermost = -1;
        for (int32_t brace = braces.Around(end); brace >= 0; brace = braces.Around(brace))
            if (!IsNamespaceOrLinkage(t, brace)) outermost = brace;
        if (outermost < 0) continue;
        lo = std::min(lo, HeadStart(t, outermost));
        hi = std::max(hi, t.Partner(outermost));
    }
    return {std::min(section.first, t.list[static_cast<size_t>(lo)].begin),
            std::max(section.second, t.list[static_cast<size_t>(hi)].end)};
}

bool IsLinkageHalf(const Tokens& t, std::pair<int32_t, int32_t> range) {
    return (range.second - range.first == 3 && t.Is(range.first, "extern") && t.Is(range.first + 1, "\"C\"") &&
            t.Is(range.first + 2, "{")) ||
           (range.second - range.first == 1 && t.Is(range.first, "}"));
}

// Where each #define, #undef and #include begins: one between two places
// could change what a condition means.
std::vector<int32_t> Redefinitions(const Tokens& t) {
    std::vector<int32_t> offsets;
    for (size_t k = 0; k < t.directives.size(); ++k) {
        const std::string_view name = NameAndRest(t, k).first;
        if (name == "define" || name == "undef" || name == "include") offsets.push_back(t.directives[k]);
    }
    return offsets;
}

// The conditionals of one branch each, whose brackets close in others of
// the same condition (try { in one, its } catch in a later one): every
// configuration holds all of them or none. Their spans join unsettled,
// but for the linkage wrapper's, which cost nothing.
bool HalvesPair(const Tokens& one, const std::vector<const Conditional*>& halves, std::vector<Span>& unsettled) {
    const std::vector<int32_t> redefinitions = Redefinitions(one);
    const auto sameCondition = [&](const Conditional* a, const Conditional* b) {
        return a->within == b->within && NameAndRest(one, a->opening) == NameAndRest(one, b->opening);
    };
    for (const Conditional* half : halves) {
        const auto range = TokensWithin(one, {half->begin, half->end});
        bool wrapper = IsLinkageHalf(one, range);
        for (int32_t i = range.first; i < range.second; ++i) {
            const int32_t partner = one.Partner(i);
            if (partner < 0 || (partner >= range.first && partner < range.second)) continue;
            const int32_t at = one.list[static_cast<size_t>(partner)].begin;
            const auto other = std::find_if(halves.begin(), halves.end(), [&](const Conditional* h) {
                return h != half && h->begin <= at && at < h->end && sameCondition(half, h);
            });
            if (other == halves.end()) return false;
            wrapper = wrapper && IsLinkageHalf(one, TokensWithin(one, {(*other)->begin, (*other)->end}));
            if (!wrapper && AnyWithin(redefinitions, std::min(half->begin, (*other)->begin),
                                      std::max(half->end, (*other)->end)))
                return false;
        }
        if (!wrapper) unsettled.push_back({half->begin, half->end});
    }
    return true;
}

// "#if 0": no configuration compiles its first branch.
bool NeverCompiled(const Tokens& t, const Conditional& c) {
    const auto [name, rest] = NameAndRest(t, c.opening);
    if (name != "if" || rest.empty() || rest.front() != '0') return false;
    std::string_view after = rest.substr(1);
    while (!after.empty() && IsBlank(after.front())) after.remove_prefix(1);
    return after.empty() || after.substr(0, 2) == "/*" || after.substr(0, 2) == "//";
}

// Reads the conditionals, inner ones first, into the one configuration.
class Settling {
public:
    explicit Settling(const Tokens& tokens) : tokens_(tokens), hidden_(static_cast<size_t>(tokens.Size()), false) {}

    // False when no one configuration stands for all.
    bool Take(const Conditional& c) {
        byOpening_[c.opening] = &c;
        if (NeverCompiled(tokens_, c) && (c.branches.size() == 1 || (c.branches.size() == 2 && c.hasElse))) {
            Hide(c, 0);  // what follows it is compiled in every configuration
            return true;
        }
        std::vector<Signature> signatures;
        for (const Branch& b : c.branches) {
            auto signature = SignatureOf(tokens_, b, hidden_);
            if (!signature) return false;
            signatures.push_back(std::move(*signature));
        }
        if (std::all_of(signatures.begin(), signatures.end(), [](const Signature& sig) { return sig.Size() == 0; }))
            return true;
        if (c.branches.size() == 1) {
            halves_.push_back(&c);
            return true;
        }
        // Each configuration takes one branch, and each does the same to the
        // brackets around it.
        const std::string effect = signatures.front().Effect();
        if (!c.hasElse || !std::all_of(signatures.begin(), signatures.end(),
                                       [&](const Signature& sig) { return sig.Effect() == effect; }))
            return false;
        // The walk reads the branch that pairs the most brackets around it, so
        // that its pairs cover those of every other branch.
        const auto kept = std::max_element(signatures.begin(), signatures.end(),
                                           [](const Signature& a, const Signature& b) { return a.Size() < b.Size(); });
        for (size_t b = 0; b < c.branches.size(); ++b)
            if (b != static_cast<size_t>(kept - signatures.begin())) Hide(c, b);
        uneven_.push_back(&c);
        return true;
    }

    std::optional<OneConfiguration> Configuration() {
        std::erase_if(uneven_, [this](const Conditional* c) { return InHiddenBranch(c); });
        std::erase_if(halves_, [this](const Conditional* c) { return InHiddenBranch(c); });
        OneConfiguration one{tokens_, {}};
        one.tokens.everyBranch = tokens_.list;
        one.tokens.list.clear();
        for (int32_t i = 0; i < tokens_.Size(); ++i)
            if (!hidden_[static_cast<size_t>(i)]) one.tokens.list.push_back(tokens_.list[static_cast<size_t>(i)]);
        one.tokens.complete = PairBrackets(one.tokens);
        if (!one.tokens.complete || !HalvesPair(one.tokens, halves_, one.unsettled)) return std::nullopt;
        for (const Conditional* c : uneven_) one.unsettled.push_back({c->begin, c->end});
        const BraceNesting braces(one.tokens);
        for (Span& span : one.unsettled) span = Unsettled(one.tokens, braces, span);
        return one;
    }

private:
    void Hide(const Conditional& c, size_t branch) {
        hiddenBranches_.insert({c.opening, branch});
        for (int32_t i = c.branches[branch].first; i < c.branches[branch].last; ++i)
            hidden_[static_cast<size_t>(i)] = true;
    }

    bool InHiddenBranch(const Conditional* c) const {
        for (; c->within.first != SIZE_MAX; c = byOpening_.at(c->within.first))
            if (hiddenBranches_.count(c->within) != 0) return true;
        return false;
    }

    const Tokens& tokens_;
    std::vector<bool> hidden_;
    std::set<std::pair<size_t, size_t>> hiddenBranches_;
    std::map<size_t, const Conditional*> byOpening_;
    std::vector<const Conditional*> uneven_;
    std::vector<const Conditional*> halves_;
};

}  // namespace

bool HoldsConditionals(const Tokens& tokens) {
    return std::find(tokens.directiveConditional.begin(), tokens.directiveConditional.end(), true) !=
           tokens.directiveConditional.end();
}

bool ConditionalsAreSound(const Tokens& tokens) {
    if (!tokens.complete) return false;
    const Sections s = ReadSections(tokens);
    if (!s.nested) return false;
    return std::all_of(s.branches.begin(), s.branches.end(), [&](const Branch& b) {
        return Balances(tokens, b) || IsWrapperHalf(tokens, s, b);
    });
}

std::optional<OneConfiguration> SettleUnevenConditionals(const Tokens& tokens) {
    if (!tokens.readable) return std::nullopt;
    const Sections s = ReadSections(tokens);
    if (!s.nested) return std::nullopt;
    Settling settling(tokens);
    for (const Conditional& c : s.conditionals)
        if (!settling.Take(c)) return std::nullopt;
    return settling.Configuration();
}

void DropChoicesWithin(const std::vector<std::pair<int32_t, int32_t>>& spans, Choices& choices) {
    std::erase_if(choices, [&](const Choice& c) {
        return std::any_of(spans.begin(), spans.end(),
                           [&](const auto& span) { return c.begin < span.second && span.first < c.end; });
    });
}

void DropChoicesAcrossDirectives(const Tokens& tokens, Choices& choices) {
    std::erase_if(choices, [&](const Choice& c) { return AnyWithin(tokens.directives, c.begin, c.end); });
}

void DropChoicesInConfiguredBlocks(const Tokens& tokens, std::initializer_list<Choices*> lists) {
    const bool anyChoice = std::any_of(lists.begin(), lists.end(), [](const Choices* c) { return !c->empty(); });
    if (!anyChoice || !tokens.complete || !HoldsConditionals(tokens)) return;
    std::optional<std::vector<int32_t>> depths;  // after each directive, read once a block holds one
    const BraceNesting braces(tokens);
    std::map<int32_t, Names> sectionNames;  // per outermost block, by its "{"
    const auto configured = [&](const Choice& c) {
        const int32_t at = tokens.FirstAt(c.begin);
        if (at >= tokens.Size()) return false;
        int32_t outermost = -1;
        for (int32_t brace = braces.Around(at); brace >= 0 && !HostsDeclarations(tokens, brace);
             brace = braces.Around(brace))
            outermost = brace;
        if (outermost < 0) return false;
        auto names = sectionNames.find(outermost);
        if (names == sectionNames.end()) {
            // Without a directive inside, a block has no section of its own (most blocks).
            const int32_t head = tokens.list[static_cast<size_t>(HeadStart(tokens, outermost))].begin;
            const bool sections = tokens.DirectiveBetween(head, tokens.list[static_cast<size_t>(tokens.Partner(outermost))].end);
            if (sections && !depths) depths = DepthsAfterDirectives(tokens);
            names = sectionNames.emplace(outermost, sections ? NamesInSections(tokens, *depths, outermost) : Names{}).first;
        }
        if (names->second.empty()) return false;  // most blocks: no section inside
        for (int32_t i = at; i < tokens.Size() && tokens.list[static_cast<size_t>(i)].begin < c.end; ++i)
            if (tokens.Kind(i) == TokenKind::Identifier && names->second.count(tokens.Text(i)) != 0) return true;
        return false;
    };
    for (Choices* choices : lists) std::erase_if(*choices, configured);
}

}  // namespace tessel::carrier
