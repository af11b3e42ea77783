#pragma once
// Runs of function declarations at one level: "int f(int a);" lines, each
// of one function, names distinct, nothing else between them (see
// LevelRuns.h). Their order means nothing to the compiler, with these
// exceptions that leave an item out or in its place:
// - a declaration that could also define an object ("T x(a);" calls a
//   constructor, in declaration order): unless it is a class member or has
//   qualifiers after its parameters, every parameter must be void, "...",
//   or begin with a type the file or the language names;
// - virtual functions (their order is the vtable's), templates, friends,
//   "= ..." and anything but qualifiers after the parameters;
// - at file level, a C declaration whose parameters name a struct, union or
//   enum tag that no declaration before the run names outside parentheses:
//   the tag would be a new type of that prototype's own scope. The first
//   declaration that names a tag outside parentheses ends a run.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "carrier/BraceNesting.h"
#include "carrier/FunctionItems.h"
#include "carrier/LevelRuns.h"

namespace tessel::carrier {

class Prototypes : public LevelFamily {
public:
    Prototypes(Choices& out, std::optional<FunctionReader>& reader) : LevelFamily(out), reader_(reader) {}

protected:
    std::optional<std::string> KeyOf(const Tokens& t, const Element& e) override;
    bool StaysInPlace(const Tokens& t, const Element& e, int32_t runFirst) override;

private:
    void Learn(const Tokens& t);
    void LearnTag(const Tokens& t, int32_t tag, bool fileLevel);
    void LearnTypedef(const Tokens& t, int32_t typedefAt);
    bool IsKnownType(std::string_view name) const;
    bool MayOpenScope(std::string_view word) const;
    bool IsParameter(const Tokens& t, int32_t first, int32_t end) const;
    bool AreParameters(const Tokens& t, int32_t open) const;
    bool HeadBefore(const Tokens& t, int32_t first, int32_t name) const;
    bool QualifiersAfter(const Tokens& t, int32_t close, int32_t semicolon) const;
    bool IsCertainlyFunction(const Tokens& t, const Element& e, int32_t open) const;
    bool AtFileLevel(int32_t i) const { return blocks_.AtOutermostLevel(i); }

    std::optional<FunctionReader>& reader_;  // shared with the function families
    bool learned_ = false;
    std::set<std::string_view, std::less<>> types_;    // the type names the file declares
    std::map<std::string_view, int32_t> firstTagAt_;   // where a tag is first named at file level
    BraceNesting blocks_;
};

}  // namespace tessel::carrier
