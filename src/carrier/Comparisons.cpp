/*
 * Turns a condition made of one comparison into a two-way choice between its text and the same
 * test with the operands swapped. The walk calls Condition while its scopes still describe that
 * point, so the operand kinds are looked up there, and each match is appended to the caller's
 * list.
 */
#include "carrier/Comparisons.h"

#include <string>

namespace tessel::carrier {

namespace {

std::string_view Mirrored(std::string_view op) {
    if (op == "<") return ">";
    if (op == ">") return "<";
    if (op == "<=") return ">=";
    if (op == ">=") return "<=";
    return op;
}

// Mirrored returns any sign it does not know unchanged, so "==" and "!=" have to be named here.
bool IsComparison(std::string_view op) { return op == "==" || op == "!=" || Mirrored(op) != op; }

bool Comparable(const Walk& walk, int32_t name) {
    const auto kind = walk.LocalKind(name);
    return kind && *kind != NameKind::Other;
}

}  // namespace

void Comparisons::Condition(const Walk& walk, ConditionKind kind, int32_t open, int32_t close) {
    const Tokens& t = walk.tokens();
    const int32_t first = open + 1;
    // Exactly three tokens fit, so "a < b" passes but "a < b + 1" does not.
    if (kind == ConditionKind::Switch || close - first != 3 || !IsComparison(t.Text(first + 1))) return;
    const int32_t left = first;
    const int32_t right = first + 2;
    // With equal names, as in "a == a", the order of names could not tell the two forms apart.
    if (!Comparable(walk, left) || !Comparable(walk, right) || t.Text(left) == t.Text(right)) return;
    // The names would change sides of a directive between them.
    if (t.DirectiveBetween(t.list[static_cast<size_t>(left)].begin, t.list[static_cast<size_t>(right)].end)) return;
    const std::string_view op = t.Text(first + 1);
    const bool equality = Mirrored(op) == op;
    // "b > a" gives 1 by its sign, and "b == a" gives 1 because "b" sorts after "a".
    const uint64_t found = equality ? (t.Text(left) < t.Text(right) ? 0 : 1) : (op[0] == '<' ? 0 : 1);
    const auto span = [&](int32_t from, int32_t to) {
        return std::string(t.text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
    };
    const Token& a = t.list[static_cast<size_t>(left)];
    const Token& o = t.list[static_cast<size_t>(first + 1)];
    const Token& b = t.list[static_cast<size_t>(right)];
    const std::string same = span(a.begin, b.end);
    // The names change places and the sign turns; the spacing stays.
    const std::string swapped = span(b.begin, b.end) + span(a.end, o.begin) + std::string(Mirrored(op)) +
                                span(o.end, b.begin) + span(a.begin, a.end);
    // The lambda owns copies of both strings and needs no tokens later. For "b > a", form 1
    // returns it unchanged and form 0 returns "a < b".
    out_.push_back(Choice{a.begin, b.end, 2, found,
                          [found, same, swapped](uint64_t form) { return form == found ? same : swapped; }});
}

}  // namespace tessel::carrier
