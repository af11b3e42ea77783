#pragma once
// Which names are types, and what a type is known to be. A declaration only
// changes places when its type is known: a name that is not a type makes
// "x * y;" an expression, and a type whose construction does something makes
// the order of two declarations visible. Both carriers ask here.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "safety/WordFilter.h"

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

// The words that knowledge is learnt from, handed over in order: a
// reading keeps only the words it still looks at, not every word of a file.
class WordSource {
public:
    virtual ~WordSource() = default;
    // The next words, up to room of them, into out: how many (none after
    // the last). Taken in batches, since a file has millions.
    virtual size_t Take(std::string_view* out, size_t room) = 0;
};

// A text cut into words and signs ("::" is one sign); enough for masked code.
class TextWords final : public WordSource {
public:
    explicit TextWords(std::string_view text) : text_(text) {}
    size_t Take(std::string_view* out, size_t room) override;
    // One word at a time; false after the last.
    bool Next(std::string_view& word);

private:
    std::string_view text_;
    size_t position_ = 0;
};

// What knowledge is learnt from: a file's code in order, without comments,
// literal contents or directives, and the names it #defines, which are
// never types here (what they expand to is not seen).
struct CodeText {
    std::vector<std::string_view> words;
    Names macros;
};

// The words of a list, in order.
class ListWords final : public WordSource {
public:
    explicit ListWords(const std::vector<std::string_view>& words) : words_(words) {}
    size_t Take(std::string_view* out, size_t room) override;

private:
    const std::vector<std::string_view>& words_;
    size_t next_ = 0;
};

class TypeKnowledge {
public:
    TypeKnowledge() = default;
    // Learnt from the texts in order (headers before the file that includes
    // them); cplusplus: a structure may have a constructor.
    TypeKnowledge(const std::vector<const CodeText*>& texts, bool cplusplus);
    TypeKnowledge(const std::vector<std::string_view>& words, const Names& macros, bool cplusplus);
    TypeKnowledge(WordSource& words, const Names& macros, bool cplusplus);

    // Takes in what another file's reading learnt (an included header's), as
    // if both had been read: a name the two disagree on moves nothing.
    void Absorb(const TypeKnowledge& other);
    // Reads one more run of words after what is known; macros are never types.
    void Read(WordSource& words, const Names& macros);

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
    // Whether the operators on an object of the type spelt typeText are the
    // language's own: always in C; in C++ only for arithmetic and pointer
    // types, since a class or an enum may have operators of the program's.
    bool OperatorsAreBuiltIn(std::string_view typeText) const;

private:
    class WordWindow;
    struct Reading;
    void Learn(WordWindow& words);
    std::optional<TypeNature> NatureOfTag(std::string_view tag) const;
    std::optional<TypeNature> DeclaredNature(std::string_view name) const;

    // Hashed by the bytes of a name and asked by a view of them, so that the
    // walk's question for every word allocates nothing and compares once.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using Table = std::unordered_map<std::string, TypeNature, NameHash, std::equal_to<>>;
    // Every name and tag put into the tables above: most words the walk
    // asks about are turned away by it.
    void Put(Table& table, std::string_view name, TypeNature nature);
    void Merge(Table& table, std::string_view name, TypeNature nature);
    void AddMacros(const Names& macros);
    void AddMacroSets(const TypeKnowledge& other);
    bool IsMacro(std::string_view name) const;

    Table names_;        // typedef and using names
    Table tags_;         // struct, union, class and enum tags
    WordFilter declared_;  // every key of names_ and tags_
    Names definedTags_;  // the tags whose body was seen
    // The macro names of each text read, shared with every knowledge that
    // takes them in: a file takes in its headers' without copying them.
    std::vector<std::shared_ptr<const Names>> macroSets_;
    WordFilter macroFilter_;  // every name of macroSets_
    bool cplusplus_ = false;
    bool usesStd_ = false;  // "using namespace std": the library's names stand unqualified
};

// Every word of a text, as TextWords cuts them.
std::vector<std::string_view> CodeWords(std::string_view text);

}  // namespace tessel::safety
