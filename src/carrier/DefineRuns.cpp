/*
 * Goes through the directives in order, gathers #define lines that touch into a run and offers
 * each run of two or more as choices of order. ItemOf measures an item in whole lines from the end
 * of whatever precedes it, so two items touch exactly when one's end is the other's begin. Any
 * other directive or a gap closes the run.
 */
#include "carrier/DefineRuns.h"

#include <algorithm>
#include <optional>

#include "carrier/LevelRuns.h"
#include "carrier/Runs.h"

namespace tessel::carrier {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsNameByte(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// The directive's name ("define") and the word after it ("X").
std::pair<std::string_view, std::string_view> NameAndSubject(const Tokens& t, size_t k) {
    const std::string_view text = t.Directive(k);
    const auto word = [&](size_t& p) {
        while (p < text.size() && IsBlank(text[p])) ++p;
        const size_t from = p;
        while (p < text.size() && IsNameByte(text[p])) ++p;
        return text.substr(from, p - from);
    };
    // Starts past the "#"; word() moves p on, so the second call reads what follows the first: "#
    // define X(a) a" gives "define" and "X".
    size_t p = 1;
    const std::string_view name = word(p);
    return {name, word(p)};
}

// Where the code or directive before directive k ends.
int32_t EndBefore(const Tokens& t, size_t k) {
    const int32_t at = t.directives[k];
    const int32_t token = t.FirstAt(at);
    int32_t from = token == 0 ? 0 : t.list[static_cast<size_t>(token - 1)].end;
    if (k > 0) from = std::max(from, t.directiveEnds[k - 1]);
    return from;
}

// The macro that an #ifndef right before directive k tests: a guard.
std::string_view GuardBefore(const Tokens& t, size_t k) {
    // Code after the previous directive would make EndBefore larger than that directive's end, and
    // the #ifndef would no longer be right before.
    if (k == 0 || EndBefore(t, k) != t.directiveEnds[k - 1]) return {};
    const auto [name, subject] = NameAndSubject(t, k - 1);
    return name == "ifndef" ? subject : std::string_view();
}

std::optional<RunItem> ItemOf(const Tokens& t, size_t k) {
    const auto [name, macro] = NameAndSubject(t, k);
    if (name != "define" || macro.empty()) return std::nullopt;
    const int32_t from = EndBefore(t, k);
    // With nothing before the directive there is no earlier line to end, so the begin is sought
    // from the directive instead.
    const auto begin = from == 0 ? FirstLinesBegin(t.text, t.directives[k]) : LineEndAfter(t.text, from);
    const auto end = LineEndAfter(t.text, t.directiveEnds[k]);
    if (!begin || !end || *begin > t.directives[k]) return std::nullopt;
    return RunItem{*begin, *end, std::string(macro), true};
}

// The guard's #define stays where it is, whichever place of the run it holds.
void AddRun(const Tokens& t, std::vector<RunItem>& items, std::string_view guard, Choices& out) {
    if (items.size() >= 2) {
        FixRepeatedKeys(items);
        for (RunItem& item : items)
            if (item.key == guard) item.free = false;
        AddRunChoices(t.text, items, out);
    }
    items.clear();
}

}  // namespace

void AddDefineRuns(const Tokens& tokens, Choices& out) {
    std::vector<RunItem> items;
    std::string_view guard;
    for (size_t k = 0; k < tokens.directives.size(); ++k) {
        const auto item = ItemOf(tokens, k);
        // The old run is closed before guard is read again below, because AddRun still needs the
        // guard of that run.
        if (!item || (!items.empty() && items.back().end != item->begin)) AddRun(tokens, items, guard, out);
        if (!item) continue;
        if (items.empty()) guard = GuardBefore(tokens, k);
        items.push_back(*item);
    }
    // No later directive closes the last run.
    AddRun(tokens, items, guard, out);
}

}  // namespace tessel::carrier
