#pragma once
// Runs of typedefs at one level, "typedef unsigned int uint;", each of one
// name, names distinct, nothing else between them (see LevelRuns.h). A
// typedef only names a type that the words before it already denote; one
// that names another of the run stays where it is. Typedefs with brackets
// (a struct body, a function type whose parameters could name a tag of
// their own scope, an array size) or with more than one name are no items.
#include "carrier/LevelRuns.h"

namespace tessel::carrier {

class TypedefRuns : public LevelFamily {
public:
    using LevelFamily::LevelFamily;

protected:
    std::optional<std::string> KeyOf(const Tokens& t, const Element& e) override;
};

}  // namespace tessel::carrier
