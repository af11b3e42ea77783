/*
 * Gathers neighbouring declarations of one level into runs and hands each run of two or more to
 * AddRunChoices. DeclarationLevel asks the derived class's KeyOf which elements take part,
 * measures their whole lines with LinesBegin and LineEndAfter, and closes the run at an element
 * that does not qualify or at a gap. AddRun then clears the free flag of the items that may not
 * move. Elements and items grow in step, so one index serves both.
 */
#include "carrier/LevelRuns.h"

#include <algorithm>
#include <map>

#include "safety/WordFilter.h"

namespace tessel::carrier {

namespace {

int32_t BeginOf(const Tokens& t, int32_t i) { return t.list[static_cast<size_t>(i)].begin; }
int32_t EndOf(const Tokens& t, int32_t i) { return t.list[static_cast<size_t>(i)].end; }

}  // namespace

std::optional<int32_t> LinesBegin(const Tokens& t, int32_t first) {
    const int32_t at = BeginOf(t, first);
    int32_t from = first > 0 ? EndOf(t, first - 1) : 0;
    const auto next = std::lower_bound(t.directives.begin(), t.directives.end(), at);
    // lower_bound gives the first directive at or after the token, so the one before it is the
    // nearest that precedes the item.
    if (next != t.directives.begin()) {
        const auto k = static_cast<size_t>(next - t.directives.begin() - 1);
        from = std::max(from, t.directiveEnds[k]);
    } else if (first == 0) {
        return FirstLinesBegin(t.text, at);
    }
    const auto begin = LineEndAfter(t.text, from);
    if (!begin || *begin > at) return std::nullopt;
    return begin;
}

namespace {

// Fixes every item that names another of the run.
void FixNamed(const Tokens& t, const std::vector<Element>& run, std::vector<RunItem>& items) {
    std::map<std::string_view, size_t> owners;
    safety::WordFilter keys;  // most tokens are turned away by it
    for (size_t k = 0; k < items.size(); ++k) {
        // emplace keeps the first owner of a repeated key. The views point into the items' own
        // strings, so items must not change size while the map is in use.
        owners.emplace(items[k].key, k);
        if (!items[k].key.empty()) keys.Add(items[k].key);
    }
    for (size_t k = 0; k < run.size(); ++k)
        for (int32_t i = run[k].first; i <= run[k].last; ++i) {
            const std::string_view word = t.Text(i);
            if (word.empty() || !keys.MayHold(word)) continue;
            const auto owner = owners.find(word);
            // An item may name itself, as a recursive function does; naming another pins both,
            // which keeps their order.
            if (owner == owners.end() || owner->second == k) continue;
            items[k].free = false;
            items[owner->second].free = false;
        }
}

}  // namespace

std::optional<int32_t> LineEndAfter(std::string_view text, int32_t from) {
    // With "int a; // x" and from at 6, the newline is at 11 and the result is 12. A block
    // comment, more code, or a last line without a newline gives nullopt.
    const size_t newline = text.find('\n', static_cast<size_t>(from));
    if (newline == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(static_cast<size_t>(from), newline - static_cast<size_t>(from));
    const size_t code = rest.find_first_not_of(" \t\r");
    if (code != std::string_view::npos && rest.substr(code, 2) != "//") return std::nullopt;
    return static_cast<int32_t>(newline + 1);
}

bool IsPlainName(const Tokens& t, int32_t i) {
    return i >= 0 && i < t.Size() && t.Kind(i) == TokenKind::Identifier && !IsKeyword(t.Text(i));
}

std::optional<int32_t> FirstLinesBegin(std::string_view text, int32_t at) {
    if (text.substr(0, static_cast<size_t>(at)).find_first_not_of(" \t\r\n") != std::string_view::npos) return std::nullopt;
    return 0;
}

void FixRepeatedKeys(std::vector<RunItem>& items) {
    std::map<std::string_view, size_t> count;
    for (const RunItem& item : items) ++count[item.key];
    for (RunItem& item : items)
        if (count[item.key] > 1) item.free = false;
}

void LevelFamily::DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) {
    // Set before KeyOf is called, because a derived class may read the walk there.
    walk_ = &walk;
    const Tokens& t = walk.tokens();
    std::vector<Element> run;
    std::vector<RunItem> items;
    for (const Element& e : elements) {
        std::optional<RunItem> item;
        if (auto key = KeyOf(t, e)) {
            const auto begin = LinesBegin(t, e.first);
            const auto end = LineEndAfter(t.text, EndOf(t, e.last));
            if (begin && end) item = RunItem{*begin, *end, std::move(*key), true};
        }
        // A directive between two items makes the later one begin past the end of the earlier,
        // which closes the run before the new item joins.
        if (!item || (!items.empty() && items.back().end != item->begin)) AddRun(t, run, items);
        if (!item) continue;
        run.push_back(e);
        items.push_back(std::move(*item));
    }
    AddRun(t, run, items);
}

void LevelFamily::AddRun(const Tokens& t, std::vector<Element>& run, std::vector<RunItem>& items) {
    // A single item has no other order. Each step here only clears free, and all must run before
    // AddRunChoices reads it.
    if (items.size() >= 2) {
        FixRepeatedKeys(items);
        FixNamed(t, run, items);
        for (size_t k = 0; k < run.size(); ++k)
            if (StaysInPlace(t, run[k], run.front().first)) items[k].free = false;
        AddRunChoices(t.text, items, out_);
    }
    run.clear();
    items.clear();
}

}  // namespace tessel::carrier
