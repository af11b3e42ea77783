#pragma once
// The types that the headers of a project tree declare. A source knows
// those of the headers it includes, directly or through other headers, so
// that "yaml_char_t c;" is a declaration where yaml.h says what it is.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "safety/TypeKnowledge.h"

namespace tessel::safety {

// A function that a header declares by a prototype, "int f(int a);", its
// parameters as words; only where every configuration that includes the
// header compiles it.
struct DeclaredFunction {
    std::string name;
    std::vector<std::vector<std::string>> parameters;
};

// A #define line of a header, read once for every source that includes it.
struct MacroLine {
    std::string name;
    std::string line;
    bool spellsLineWord = false;  // a word that reports a line stands in its text
};

// What a header declares for the function runs of the sources that include
// it: the prototypes above, the headers it includes in every configuration,
// and its #define lines of any configuration, so that a macro it defines
// counts by what it may expand to.
struct HeaderFunctions {
    std::vector<DeclaredFunction> declared;
    std::vector<std::string> includes;  // file names
    std::vector<MacroLine> definitions;
};

class HeaderTypes {
public:
    // A header of the tree: its path, its masked text (comments, literal
    // contents and directives blanked), its bytes and where its directives begin.
    void Add(const std::string& path, std::string masked, std::string_view source,
             const std::vector<int32_t>& directiveStarts, HeaderFunctions functions = {});
    // Once every header is added: each header's knowledge is learnt from the
    // headers it reaches and itself, once for C and once for C++.
    void Learn();
    bool Empty() const { return headers_.empty(); }
    // What the headers that the includes name teach; an include names a
    // header by its file name.
    TypeKnowledge KnowledgeFor(const std::vector<std::string>& includes, bool cplusplus) const;
    // The functions that the headers declare which the includes reach
    // through includes of every configuration.
    std::vector<const DeclaredFunction*> FunctionsFor(const std::vector<std::string>& includes) const;
    // Which headers the includes reach, in any configuration, by their
    // number (the order they were added).
    std::vector<bool> HeadersReached(const std::vector<std::string>& includes) const;
    const std::vector<MacroLine>& DefinitionsIn(size_t header) const { return headers_[header]->functions.definitions; }
    // Each #define of the name in the headers, with its header's number, in
    // the order the headers were added; nothing when none defines it. One
    // table for the whole tree: no file hashes its headers' macros again.
    using HeaderDefinitions = std::vector<std::pair<size_t, const MacroLine*>>;
    const HeaderDefinitions* DefinitionsOf(std::string_view name) const;
    // Whether a header of the tree #defines the name, in any configuration.
    bool Defines(std::string_view name) const;

private:
    struct Header {
        std::string name;  // the file name, without its folders
        std::string masked;
        CodeText code;     // words into masked
        std::vector<std::string> includes;
        HeaderFunctions functions;
        TypeKnowledge asC;
        TypeKnowledge asCpp;
    };
    // The headers that the includes reach, in the order they were added.
    std::vector<const CodeText*> Reached(const std::vector<std::string>& includes) const;
    // Which headers the includes reach: through every include of each
    // header, or only through those that every configuration compiles.
    std::vector<bool> ReachedThrough(const std::vector<std::string>& includes, bool everyConfiguration) const;

    std::vector<std::unique_ptr<Header>> headers_;
    std::unordered_map<std::string_view, HeaderDefinitions> definitionsByName_;  // into headers_, which never move
};

// The names that the directives beginning at the given places #define.
Names DefinedNames(std::string_view source, const std::vector<int32_t>& directiveStarts);

// The file names (without folders) that the directives beginning at the
// given places include.
std::vector<std::string> IncludedNames(std::string_view source, const std::vector<int32_t>& directiveStarts);

// A file's knowledge: the tree's headers that it reaches (none without
// headers), then its own words; source and directiveStarts give its macros
// and includes.
TypeKnowledge KnowledgeOf(WordSource& words, std::string_view source,
                          const std::vector<int32_t>& directiveStarts, const HeaderTypes* headers, bool cplusplus);

}  // namespace tessel::safety
