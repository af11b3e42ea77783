/*
 * Offers a statement or for-loop step that changes a variable by one as a choice of three
 * spellings (`i++`, `++i`, `i += 1`); both callbacks pass Take a token range whose end is
 * exclusive.
 */
#include "carrier/Increments.h"

#include <string>

namespace tessel::carrier {

namespace {

bool IsStep(std::string_view t) { return t == "++" || t == "--"; }

// A class type may overload these operators differently, so only numbers and pointers qualify.
bool TakesArithmetic(const Walk& walk, int32_t name) {
    const auto kind = walk.LocalKind(name);
    return kind == NameKind::Number || kind == NameKind::Pointer;
}

}  // namespace

void Increments::SimpleStatement(const Walk& walk, int32_t first, int32_t last, const BuiltinDeclaration*) {
    // As a whole statement the result is discarded, so prefix and postfix agree.
    if (walk.tokens().Is(last, ";")) Take(walk, first, last);
}

void Increments::ForHead(const Walk& walk, int32_t, int32_t, int32_t second, int32_t close) {
    Take(walk, second + 1, close);
}

void Increments::Take(const Walk& walk, int32_t first, int32_t end) {
    const Tokens& t = walk.tokens();
    int32_t name = -1;
    // Numbered as the lambda below numbers its forms: 0 postfix, 1 prefix, 2 compound.
    uint64_t found = 0;
    std::string_view step;
    if (end - first == 2 && IsStep(t.Text(first + 1))) {
        name = first;
        step = t.Text(first + 1);
    } else if (end - first == 2 && IsStep(t.Text(first))) {
        name = first + 1;
        step = t.Text(first);
        found = 1;
    } else if (end - first == 3 && (t.Is(first + 1, "+=") || t.Is(first + 1, "-=")) && t.Is(first + 2, "1")) {
        name = first;
        // `i -= 1` gives step `--` and found 2; form 0 then writes `i--`.
        step = t.Is(first + 1, "+=") ? "++" : "--";
        found = 2;
    }
    // The form is written anew: a directive inside would be lost.
    if (name < 0 || !TakesArithmetic(walk, name) ||
        t.DirectiveBetween(t.list[static_cast<size_t>(first)].begin, t.list[static_cast<size_t>(end - 1)].end))
        return;
    // Owned copies, so the stored lambda does not depend on the token text.
    const std::string variable(t.Text(name));
    const std::string sign(step);
    out_.push_back(Choice{t.list[static_cast<size_t>(first)].begin, t.list[static_cast<size_t>(end - 1)].end, 3,
                          found, [variable, sign](uint64_t form) {
                              if (form == 0) return variable + sign;
                              if (form == 1) return sign + variable;
                              // The first character of `--` makes `-=`.
                              return variable + " " + sign[0] + "= 1";
                          }});
}

}  // namespace tessel::carrier
