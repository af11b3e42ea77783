#pragma once
// How one declaration of a declaration group stands in its source, noted for
// the natural layout, which writes the group back where it stood.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessel {

enum class Layout {
    Classic,  // declarations one per line ending in CR LF, where the group closes
    Natural,  // items written back on the lines they had, every line keeping its number
};

struct DeclarationLine {
    int32_t start = 0;        // its first byte
    int32_t end = 0;          // just past its ";"
    size_t outputAt = 0;      // the copy's size when the group took its declarator first
    size_t first = 0;         // the first declarator the group took: a full group ends in one
    std::string type;
    std::vector<std::string> declarators;
};

}  // namespace tessel
