/*
 * Gathers neighbouring one-variable declarations block by block and turns each finished run into
 * choices of order. The walk drives it: a block's begin pushes an empty run onto runs_, a simple
 * statement joins the top run or ends it, a compound statement ends it, and a block's end flushes
 * and pops. Flush works on the top run, so it needs an open block.
 */
#include "carrier/DeclarationRuns.h"

#include <algorithm>

namespace tessel::carrier {

namespace {

bool IsLiteral(const Tokens& t, int32_t i) {
    return t.Kind(i) == TokenKind::Number || t.Kind(i) == TokenKind::Literal || t.Is(i, "true") ||
           t.Is(i, "false") || t.Is(i, "nullptr");
}

bool OnlyBlanks(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

bool DeclarationRuns::Takes(const Walk& walk, int32_t last, const BuiltinDeclaration* declaration,
                            Item& item) const {
    const Tokens& t = walk.tokens();
    if (declaration == nullptr || declaration->declarators.size() != 1 || !t.Is(last, ";")) return false;
    // A directive inside the item would move with it.
    if (t.DirectiveBetween(t.list[static_cast<size_t>(item.first)].begin, t.list[static_cast<size_t>(last)].end))
        return false;
    const Declarator& d = declaration->declarators.front();
    // A name that is also a macro is refused, since its spelling need not be the name the compiler
    // sees.
    if (d.kind == NameKind::Other || t.macros.count(t.Text(d.name)) != 0) return false;
    item.name = t.Text(d.name);
    const int32_t length = d.initEnd - d.initBegin;
    if (length == 1 && IsLiteral(t, d.initBegin)) return true;
    // A minus sign is a token of its own: "-5" has length 2 and passes, while "-n" fails here and
    // at the length test below.
    if (length == 2 && t.Is(d.initBegin, "-") && t.Kind(d.initBegin + 1) == TokenKind::Number) return true;
    if (length != 1) return false;
    const auto kind = walk.LocalKind(d.initBegin);
    item.initializer = t.Text(d.initBegin);
    return kind && *kind != NameKind::Other;
}

void DeclarationRuns::SimpleStatement(const Walk& walk, int32_t first, int32_t last,
                                      const BuiltinDeclaration* declaration) {
    if (runs_.empty()) return;
    Item item{first, last, {}, {}};
    if (!Takes(walk, last, declaration, item)) return Flush(walk);
    std::vector<Item>& run = runs_.back();
    const Tokens& t = walk.tokens();
    if (!run.empty()) {
        const int32_t from = t.list[static_cast<size_t>(run.back().last)].end;
        const int32_t to = t.list[static_cast<size_t>(first)].begin;
        // Blanks alone pass, so a comment between two items ends the run and this item opens the
        // next one.
        if (!OnlyBlanks(t.text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)))) Flush(walk);
    }
    runs_.back().push_back(item);
}

void DeclarationRuns::CompoundStatement(const Walk& walk) {
    if (!runs_.empty()) Flush(walk);
}

void DeclarationRuns::BlockEnd(const Walk& walk) {
    Flush(walk);
    runs_.pop_back();
}

void DeclarationRuns::Flush(const Walk& walk) {
    std::vector<Item>& run = runs_.back();
    const Tokens& t = walk.tokens();
    const auto named = [&](std::string_view name) {
        return std::any_of(run.begin(), run.end(), [name](const Item& other) { return other.initializer == name; });
    };
    const auto declared = [&](std::string_view name) {
        return std::any_of(run.begin(), run.end(), [name](const Item& other) { return other.name == name; });
    };
    std::vector<RunItem> items;
    // In "int a = 1; int b = a; int c = 2; int d = 3;" a is named by b and b names a, so both are
    // fixed; c and d are free.
    for (const Item& item : run)
        items.push_back(RunItem{t.list[static_cast<size_t>(item.first)].begin, t.list[static_cast<size_t>(item.last)].end,
                                std::string(item.name),
                                !named(item.name) && (item.initializer.empty() || !declared(item.initializer))});
    if (items.size() >= 2) AddRunChoices(t.text, items, out_);
    // Only the items go; the block keeps its entry in runs_ for a later run.
    run.clear();
}

}  // namespace tessel::carrier
