#pragma once
// How one declaration of a declaration group stands in its source, noted for
// the natural layout, which moves whole lines instead of bare declarations.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessel {

enum class Layout {
    Classic,  // declarations one per line ending in CR LF, where the group closes
    Natural,  // whole lines moved, in the file's own indentation and line ends
};

struct DeclarationLine {
    int32_t lineStart = 0;   // the first byte of its line
    int32_t start = 0;       // its first byte
    int32_t end = 0;         // just past its ";"
    int32_t breakStart = 0;  // where the line break after it begins
    int32_t lineEnd = 0;     // just past that line break
    bool alone = false;      // nothing but blanks and a comment share its lines
    size_t outputAt = 0;     // the copy's size when the parse reached start
    std::string type;
    std::vector<std::string> declarators;
};

}  // namespace tessel
