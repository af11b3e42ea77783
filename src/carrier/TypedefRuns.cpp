/*
 * Picks the typedefs that may join a run by checking an element's tokens, and gives the declared
 * name back as the key.
 */
#include "carrier/TypedefRuns.h"

namespace tessel::carrier {

std::optional<std::string> TypedefRuns::KeyOf(const Tokens& t, const Element& e) {
    // Four tokens at least: typedef, a type, a name and the semicolon.
    if (e.name >= 0 || !t.Is(e.first, "typedef") || !t.Is(e.last, ";") || e.last - e.first < 3) return std::nullopt;
    for (int32_t i = e.first + 1; i < e.last; ++i) {
        const Token& token = t.list[static_cast<size_t>(i)];
        const char c = t.text[static_cast<size_t>(token.begin)];
        if (token.kind == TokenKind::Punctuator && token.end - token.begin == 1 &&
            (c == '(' || c == '[' || c == '{' || c == ',' || c == '='))
            return std::nullopt;
        if (t.Is(i, "typedef") || t.Is(i, "__attribute__") || t.Is(i, "decltype")) return std::nullopt;
    }
    const int32_t name = e.last - 1;
    // A name that is also a macro might not survive preprocessing as written.
    if (t.Kind(name) != TokenKind::Identifier || IsKeyword(t.Text(name)) || t.macros.count(t.Text(name)) != 0)
        return std::nullopt;
    return std::string(t.Text(name));
}

}  // namespace tessel::carrier
