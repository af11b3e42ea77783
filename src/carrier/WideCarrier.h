#pragma once
// The wide carrier over one text. Its choices come in two layers: the
// function runs (outer), and inside them every other family (inner), which
// is found on the text whose outer layer is in form 0, so that moving a
// function never changes the order of the inner choices. The described
// groups are read from the canonical text, where every choice is in form 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "carrier/Choice.h"

namespace tessel::safety {
class HeaderTypes;
}

namespace tessel::carrier {

struct WideView {
    std::string canonical;          // every choice in form 0: what the groups are read from
    std::vector<uint64_t> radices;  // the inner choices in order, then the outer ones
    std::vector<uint64_t> found;    // the forms the text holds
    std::string inner;              // the text with its outer layer in form 0
    Choices innerChoices;           // the inner choices, found in inner
    size_t outerCount = 0;
    const safety::HeaderTypes* headers = nullptr;  // what the choices were found with
    // The described groups are read from masked text, in which a
    // conditional directive is blank: in a file that holds one they could
    // span a section's edge, so such a file carries none.
    bool describedGroups = true;
};

// headers: the tree's, whose types the text may use; none outside a tree.
WideView ViewWide(std::string_view text, const safety::HeaderTypes* headers = nullptr);

// The copy: rewritten (the described carrier's copy of source.canonical)
// with the choices in the given forms. A form that the source held keeps
// the source's spelling.
std::string WriteWide(const WideView& source, std::string_view rewritten, const std::vector<uint64_t>& forms);

}  // namespace tessel::carrier
