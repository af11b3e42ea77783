#include "carrier/FunctionRuns.h"

#include <map>
#include <optional>
#include <set>

#include "carrier/Runs.h"

namespace tessel::carrier {

namespace {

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

bool HoldsForbiddenWord(const Tokens& t, const Element& e) {
    static const std::set<std::string_view> kWords = {"assert", "__LINE__", "__COUNTER__", "__attribute__"};
    for (int32_t i = e.first; i <= e.last; ++i)
        if (t.Kind(i) == TokenKind::Identifier && kWords.count(t.Text(i)) != 0) return true;
    return false;
}

// The bytes of a definition, when it may move.
std::optional<RunItem> ItemOf(const Tokens& t, const Element& e) {
    if (e.name < 0 || e.first == 0 || HoldsForbiddenWord(t, e)) return std::nullopt;
    const auto begin = LineEndAfter(t, e.first - 1);
    const auto end = LineEndAfter(t, e.last);
    if (!begin || !end || *begin > t.list[static_cast<size_t>(e.first)].begin ||
        t.DirectiveBetween(*begin, t.list[static_cast<size_t>(e.first)].begin))
        return std::nullopt;
    return RunItem{*begin, *end, std::string(t.Text(e.name)), true};
}

// Fixes every item that names another of the run or that another names.
void MarkNamed(const Tokens& t, const std::vector<Element>& run, std::vector<RunItem>& items) {
    std::multimap<std::string_view, size_t> owners;
    for (size_t k = 0; k < run.size(); ++k) owners.emplace(t.Text(run[k].name), k);
    for (size_t k = 0; k < run.size(); ++k)
        for (int32_t i = run[k].first; i <= run[k].last; ++i) {
            const auto [from, to] = owners.equal_range(t.Text(i));
            for (auto it = from; it != to; ++it)
                if (it->second != k || owners.count(t.Text(i)) > 1) {
                    items[k].free = false;
                    items[it->second].free = false;
                }
        }
}

void AddRun(const Tokens& t, std::vector<Element>& run, std::vector<RunItem>& items, Choices& out) {
    if (items.size() >= 2) {
        MarkNamed(t, run, items);
        AddRunChoices(t.text, items, out);
    }
    run.clear();
    items.clear();
}

}  // namespace

void FunctionRuns::DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) {
    const Tokens& t = walk.tokens();
    std::vector<Element> run;
    std::vector<RunItem> items;
    for (const Element& e : elements) {
        const auto item = ItemOf(t, e);
        if (!item || (!items.empty() && items.back().end != item->begin)) AddRun(t, run, items, out_);
        if (!item) continue;
        run.push_back(e);
        items.push_back(*item);
    }
    AddRun(t, run, items, out_);
}

}  // namespace tessel::carrier
