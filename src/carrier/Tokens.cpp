#include "carrier/Tokens.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "prep/Directives.h"

namespace tessel::carrier {

namespace {

// What a byte is to the pairing: not a bracket (0), an opening one (1, 2,
// 3) or the closing one of the same number plus 3.
constexpr auto kBrackets = [] {
    std::array<uint8_t, 256> kinds{};
    const std::string_view brackets = "([{)]}";
    for (size_t k = 0; k < brackets.size(); ++k) kinds[static_cast<unsigned char>(brackets[k])] = static_cast<uint8_t>(k + 1);
    return kinds;
}();
constexpr uint8_t kClosing = 3;

}  // namespace

// Asked of every token of a file: one byte of the text is looked at, and
// only for a token of one byte, through a table.
bool PairBrackets(Tokens& tokens) {
    const size_t count = tokens.list.size();
    tokens.partner.assign(count, -1);
    std::vector<int32_t> open;
    for (size_t i = 0; i < count; ++i) {
        const Token& token = tokens.list[i];
        if (token.end - token.begin != 1) continue;
        const uint8_t kind = kBrackets[static_cast<unsigned char>(tokens.text[static_cast<size_t>(token.begin)])];
        if (kind == 0) continue;
        if (kind <= kClosing) {
            open.push_back(static_cast<int32_t>(i));
        } else {
            if (open.empty()) return false;
            const auto opening = static_cast<unsigned char>(tokens.Text(open.back())[0]);
            if (kBrackets[opening] + kClosing != kind) return false;
            tokens.partner[i] = open.back();
            tokens.partner[static_cast<size_t>(open.back())] = static_cast<int32_t>(i);
            open.pop_back();
        }
    }
    return open.empty();
}

bool Tokens::DirectiveBetween(int32_t from, int32_t to) const { return tessel::DirectiveBetween(directives, from, to); }

int32_t Tokens::FirstAt(int32_t offset) const {
    const auto first = std::lower_bound(list.begin(), list.end(), offset,
                                        [](const Token& token, int32_t at) { return token.begin < at; });
    return static_cast<int32_t>(first - list.begin());
}

Tokens Tokenize(std::string_view text) {
    LexedSource lexed = LexSource(text, true);
    Tokens tokens;
    tokens.text = text;
    tokens.list = std::move(lexed.tokens);
    for (const DirectiveSpan& directive : lexed.directives) {
        tokens.directives.push_back(directive.begin);
        tokens.directiveEnds.push_back(directive.end);
        tokens.directiveConditional.push_back(directive.conditional);
    }
    for (std::string& macro : lexed.macros) tokens.macros.insert(std::move(macro));
    tokens.readable = !lexed.uncertain && !lexed.unclosed;
    tokens.complete = tokens.readable && PairBrackets(tokens);
    return tokens;
}

}  // namespace tessel::carrier
