#include "carrier/Tokens.h"

#include <algorithm>

#include "prep/Directives.h"

namespace tessel::carrier {

namespace {

bool Closes(std::string_view open, std::string_view close) {
    return (open == "(" && close == ")") || (open == "[" && close == "]") || (open == "{" && close == "}");
}

}  // namespace

bool PairBrackets(Tokens& tokens) {
    tokens.partner.assign(tokens.list.size(), -1);
    std::vector<int32_t> open;
    for (int32_t i = 0; i < tokens.Size(); ++i) {
        const std::string_view t = tokens.Text(i);
        if (t.size() != 1) continue;
        if (t[0] == '(' || t[0] == '[' || t[0] == '{') {
            open.push_back(i);
        } else if (t[0] == ')' || t[0] == ']' || t[0] == '}') {
            if (open.empty() || !Closes(tokens.Text(open.back()), t)) return false;
            tokens.partner[static_cast<size_t>(i)] = open.back();
            tokens.partner[static_cast<size_t>(open.back())] = i;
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
