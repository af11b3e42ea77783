#include "carrier/MemberFunctions.h"

#include <string_view>

namespace tessel::carrier {

namespace {

bool IsOrdinaryMember(const FunctionDefinition& d) {
    return !HeadHolds(d, {"virtual", "override", "final", "friend"});
}

// The name of the class whose body the elements are: the word after its
// class, struct or union (not one inside template arguments); empty when
// none stands there.
std::string_view ClassName(const Tokens& t, const std::vector<Element>& elements) {
    int angles = 0;
    for (int32_t i = elements.front().first - 2; i >= 0; --i) {
        const std::string_view s = t.Text(i);
        if (s == ";" || s == "{" || s == "}") break;
        if (s == ")" || s == "]") i = t.Partner(i);
        else if (s == ">" || s == ">>") angles += static_cast<int>(s.size());
        else if (s == "<") --angles;
        else if (angles == 0 && (s == "class" || s == "struct" || s == "union"))
            return t.Kind(i + 1) == TokenKind::Identifier ? t.Text(i + 1) : std::string_view();
    }
    return {};
}

// Whether the class's name in a head may name its constructors: followed by
// "(" or "{" (a construction, whose overloads must be declared before), or
// through a macro, whose expansion the head's tokens do not show. Elsewhere
// (`Point& grow()`) it is the class itself, whichever place its
// constructors hold.
bool MayConstruct(const Walk& walk, const FunctionDefinition& d, std::string_view className) {
    const Tokens& t = walk.tokens();
    bool spelled = false;
    for (int32_t i = d.first; i < d.body; ++i) {
        const std::string_view s = t.Text(i);
        if (t.macros.count(s) != 0 || (walk.headers() != nullptr && walk.headers()->Defines(s))) return true;
        if (s != className) continue;
        if (t.Is(i + 1, "(") || t.Is(i + 1, "{")) return true;
        spelled = true;
    }
    return !spelled;
}

}  // namespace

void MemberFunctions::DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) {
    if (!HasAdjacentDefinitions(elements) || !IsClassBody(walk.tokens(), elements)) return;
    if (!reader_) reader_.emplace(walk.tokens(), walk.headers());
    const std::string_view className = ClassName(walk.tokens(), elements);
    for (FunctionRun& run : reader_->Runs(elements, IsOrdinaryMember)) {
        // A body sees the whole class; what stands before it does not.
        FixOrderedUses(run, [&](size_t k, size_t j, std::string_view word) {
            const bool named = Holds(run[k].headWords, word) &&
                               (word != className || MayConstruct(walk, run[k], className));
            return named || NeedsDefinition(run[j]);
        });
        AddFunctionRun(walk.tokens(), run, out_);
    }
}

}  // namespace tessel::carrier
