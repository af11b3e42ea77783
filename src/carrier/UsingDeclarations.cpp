/*
 * Tells an alias from a qualified name by the tokens after "using", and returns the name the
 * declaration introduces as its key, or nothing when neither shape fits.
 */
#include "carrier/UsingDeclarations.h"

namespace tessel::carrier {

namespace {

bool IsName(const Tokens& t, int32_t i) { return t.Kind(i) == TokenKind::Identifier && !IsKeyword(t.Text(i)); }

// "using N::M::name;"
bool IsQualifiedName(const Tokens& t, int32_t first, int32_t semicolon) {
    int32_t i = first + (t.Is(first, "typename") ? 1 : 0);
    if (t.Is(i, "::")) ++i;
    // The flag flips at each token, so names and "::" must alternate: std::string passes as name,
    // "::", name.
    for (bool name = true; i < semicolon; ++i, name = !name)
        if (name ? !IsName(t, i) : !t.Is(i, "::")) return false;
    // Asks for at least one "::", directly before the last name; "::name" passes too.
    return IsName(t, semicolon - 1) && t.Is(semicolon - 2, "::");
}

// "using Name = type;", the type holding no braces.
bool IsAlias(const Tokens& t, int32_t first, int32_t semicolon) {
    if (!IsName(t, first) || !t.Is(first + 1, "=") || first + 2 >= semicolon) return false;
    for (int32_t i = first + 2; i < semicolon; ++i)
        if (t.Is(i, "{") || t.Is(i, "decltype")) return false;
    return true;
}

}  // namespace

std::optional<std::string> UsingDeclarations::KeyOf(const Tokens& t, const Element& e) {
    if (!t.Is(e.first, "using") || !t.Is(e.last, ";") || e.name >= 0) return std::nullopt;
    if (IsAlias(t, e.first + 1, e.last)) return std::string(t.Text(e.first + 1));
    if (IsQualifiedName(t, e.first + 1, e.last)) return std::string(t.Text(e.last - 1));
    return std::nullopt;
}

}  // namespace tessel::carrier
