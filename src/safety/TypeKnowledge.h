#pragma once
// Which names are types, and what a type is known to be. A declaration only
// changes places when its type is known: a name that is not a type makes
// "x * y;" an expression, and a type whose construction does something makes
// the order of two declarations visible. Both carriers ask here.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tessel::safety {

enum class TypeNature : uint8_t {
    Arithmetic,  // arithmetic that the compiler cannot overload
    Truth,       // bool: no increments
    Pointer,
    EffectFree,  // constructed and destroyed without anything a program can see
    WithEffects, // a type whose construction may do something, or that we cannot see into
};

// Whether one object of the nature may be declared in another place among
// its neighbours.
bool MayMove(TypeNature nature);

// What a built-in type word (int, unsigned, bool, wchar_t, ...) is.
std::optional<TypeNature> BuiltinNature(std::string_view word);

using Names = std::set<std::string, std::less<>>;

// What knowledge is learnt from: a file's code in order, without comments,
// literal contents or directives, and the names it #defines, which are
// never types here (what they expand to is not seen).
struct CodeText {
    std::vector<std::string_view> words;
    Names macros;
};

class TypeKnowledge {
public:
    TypeKnowledge() = default;
    // Learnt from the texts in order (headers before the file that includes
    // them); cplusplus: a structure may have a constructor.
    TypeKnowledge(const std::vector<const CodeText*>& texts, bool cplusplus);
    TypeKnowledge(const std::vector<std::string_view>& words, Names macros, bool cplusplus);

    // The type that a name denotes: the file's typedefs and tags first, then
    // the standard's; nothing when the name is no type known here.
    std::optional<TypeNature> NatureOfName(std::string_view name) const;
    // The type of a declaration spelt as words ("static unsigned int",
    // "struct s", "vector<int>"); nothing unless every word is understood.
    std::optional<TypeNature> NatureOfType(const std::vector<std::string_view>& words) const;
    // The type of "T a;" when T is a word the file does not declare (its
    // headers may): two names in a row are no expression, and in C no object
    // has a constructor. Nothing for a keyword, which makes a statement.
    // A macro may stand for anything: it stays (WithEffects).
    std::optional<TypeNature> NatureOfUnseenType(std::string_view word) const;

private:
    struct Reading;
    void Learn(const std::vector<std::string_view>& words);
    std::optional<TypeNature> NatureOfTag(std::string_view tag) const;

    std::unordered_map<std::string, TypeNature> names_;  // typedef and using names
    std::unordered_map<std::string, TypeNature> tags_;   // struct, union, class and enum tags
    std::unordered_set<std::string> definedTags_;        // the tags whose body was seen
    Names macros_;
    bool cplusplus_ = false;
    bool usesStd_ = false;  // "using namespace std": the library's names stand unqualified
};

// A text cut into words and signs ("::" is one sign); enough for masked code.
std::vector<std::string_view> CodeWords(std::string_view text);

}  // namespace tessel::safety
