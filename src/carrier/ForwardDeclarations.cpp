/*
 * Accepts only a tag keyword, a plain name and ";", three tokens in all, so a definition or a
 * qualified name gets no key.
 */
#include "carrier/ForwardDeclarations.h"

namespace tessel::carrier {

std::optional<std::string> ForwardDeclarations::KeyOf(const Tokens& t, const Element& e) {
    const bool tag = t.Is(e.first, "struct") || t.Is(e.first, "class") || t.Is(e.first, "union");
    if (e.last - e.first != 2 || !tag || t.Kind(e.first + 1) != TokenKind::Identifier ||
        IsKeyword(t.Text(e.first + 1)) || !t.Is(e.last, ";"))
        return std::nullopt;
    return std::string(t.Text(e.first + 1));
}

}  // namespace tessel::carrier
