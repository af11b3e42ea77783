#pragma once
// The types that the headers of a project tree declare. A source knows
// those of the headers it includes, directly or through other headers, so
// that "yaml_char_t c;" is a declaration where yaml.h says what it is.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "safety/TypeKnowledge.h"

namespace tessel::safety {

class HeaderTypes {
public:
    // A header of the tree: its path, its masked text (comments, literal
    // contents and directives blanked), its bytes and where its directives begin.
    void Add(const std::string& path, std::string masked, std::string_view source,
             const std::vector<int32_t>& directiveStarts);
    bool Empty() const { return headers_.empty(); }
    // The headers that the includes reach, in the order they were added; an
    // include names a header by its file name.
    std::vector<const CodeText*> Reached(const std::vector<std::string>& includes) const;

private:
    struct Header {
        std::string name;  // the file name, without its folders
        std::string masked;
        CodeText code;     // words into masked
        std::vector<std::string> includes;
    };
    std::vector<std::unique_ptr<Header>> headers_;
};

// The names that the directives beginning at the given places #define.
Names DefinedNames(std::string_view source, const std::vector<int32_t>& directiveStarts);

// The file names (without folders) that the directives beginning at the
// given places include.
std::vector<std::string> IncludedNames(std::string_view source, const std::vector<int32_t>& directiveStarts);

// A file's knowledge: the tree's headers that it reaches (none without
// headers), then its own words; source and directiveStarts give its macros
// and includes.
TypeKnowledge KnowledgeOf(std::vector<std::string_view> words, std::string_view source,
                          const std::vector<int32_t>& directiveStarts, const HeaderTypes* headers, bool cplusplus);

}  // namespace tessel::safety
