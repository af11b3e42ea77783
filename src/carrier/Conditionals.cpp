#include "carrier/Conditionals.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <string_view>
#include <vector>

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

// The first token at or after a byte offset.
int32_t TokenAt(const Tokens& t, int32_t offset) {
    const auto it = std::lower_bound(t.list.begin(), t.list.end(), offset,
                                     [](const Token& token, int32_t at) { return token.begin < at; });
    return static_cast<int32_t>(it - t.list.begin());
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

struct Sections {
    bool nested = true;  // every #elif, #else and #endif has its #if, and every #if its #endif
    std::vector<Branch> branches;
    std::vector<size_t> branchCount;  // per opening directive's index in directives
};

Sections ReadSections(const Tokens& t) {
    Sections s;
    s.branchCount.assign(t.directives.size(), 0);
    struct Open {
        size_t opening;
        int32_t first;
    };
    std::vector<Open> open;
    for (size_t k = 0; k < t.directives.size(); ++k) {
        if (!t.directiveConditional[k]) continue;
        const std::string_view name = NameAndRest(t, k).first;
        const int32_t at = TokenAt(t, t.directives[k]);
        if (name.substr(0, 2) == "if") {
            open.push_back({k, at});
            continue;
        }
        if (open.empty()) {
            s.nested = false;
            return s;
        }
        s.branches.push_back({open.back().first, at, open.back().opening});
        ++s.branchCount[open.back().opening];
        open.back().first = at;
        if (name == "endif") open.pop_back();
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

// For every token, the "{" of the innermost block around it; -1 outside all.
std::vector<int32_t> EnclosingBraces(const Tokens& t) {
    std::vector<int32_t> enclosing(static_cast<size_t>(t.Size()), -1);
    std::vector<int32_t> open;
    for (int32_t i = 0; i < t.Size(); ++i) {
        const char c = t.text[static_cast<size_t>(t.list[static_cast<size_t>(i)].begin)];
        if (c == '}' && !open.empty()) open.pop_back();
        enclosing[static_cast<size_t>(i)] = open.empty() ? -1 : open.back();
        if (c == '{') open.push_back(i);
    }
    return enclosing;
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

// For every token, how many conditionals are open around it.
std::vector<int32_t> SectionDepths(const Tokens& t) {
    std::vector<int32_t> depths(static_cast<size_t>(t.Size()), 0);
    int32_t depth = 0;
    size_t k = 0;
    for (int32_t i = 0; i < t.Size(); ++i) {
        for (; k < t.directives.size() && t.directives[k] < t.list[static_cast<size_t>(i)].begin; ++k) {
            if (!t.directiveConditional[k]) continue;
            const std::string_view name = NameAndRest(t, k).first;
            if (name.substr(0, 2) == "if") ++depth;
            else if (name == "endif") depth = std::max(0, depth - 1);
        }
        depths[static_cast<size_t>(i)] = depth;
    }
    return depths;
}

using Names = std::unordered_set<std::string_view>;

// The names in the conditional sections of a block, its head included: a
// section that opens before the head and closes inside the block (a head
// written twice) counts too.
Names NamesInSections(const Tokens& t, const std::vector<int32_t>& depths, int32_t brace) {
    const int32_t head = HeadStart(t, brace);
    const int32_t close = t.Partner(brace);
    const int32_t base = std::min(depths[static_cast<size_t>(head)], depths[static_cast<size_t>(close)]);
    Names names;
    for (int32_t i = head; i <= close; ++i)
        if (depths[static_cast<size_t>(i)] > base && t.Kind(i) == TokenKind::Identifier) names.insert(t.Text(i));
    return names;
}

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

void DropChoicesAcrossDirectives(const Tokens& tokens, Choices& choices) {
    std::erase_if(choices, [&](const Choice& c) { return AnyWithin(tokens.directives, c.begin, c.end); });
}

void DropChoicesInConfiguredBlocks(const Tokens& tokens, std::initializer_list<Choices*> lists) {
    const bool anyChoice = std::any_of(lists.begin(), lists.end(), [](const Choices* c) { return !c->empty(); });
    if (!anyChoice || !tokens.complete || !HoldsConditionals(tokens)) return;
    const std::vector<int32_t> depths = SectionDepths(tokens);
    const std::vector<int32_t> enclosing = EnclosingBraces(tokens);
    std::map<int32_t, Names> sectionNames;  // per outermost block, by its "{"
    const auto configured = [&](const Choice& c) {
        const int32_t at = TokenAt(tokens, c.begin);
        if (at >= tokens.Size()) return false;
        int32_t outermost = -1;
        for (int32_t brace = enclosing[static_cast<size_t>(at)]; brace >= 0 && !HostsDeclarations(tokens, brace);
             brace = enclosing[static_cast<size_t>(brace)])
            outermost = brace;
        if (outermost < 0) return false;
        auto names = sectionNames.find(outermost);
        if (names == sectionNames.end())
            names = sectionNames.emplace(outermost, NamesInSections(tokens, depths, outermost)).first;
        for (int32_t i = at; i < tokens.Size() && tokens.list[static_cast<size_t>(i)].begin < c.end; ++i)
            if (names->second.count(tokens.Text(i)) != 0) return true;
        return false;
    };
    for (Choices* choices : lists) std::erase_if(*choices, configured);
}

}  // namespace tessel::carrier
