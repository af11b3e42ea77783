#pragma once
// Runs of using declarations at one level, names distinct, nothing else
// between them (see LevelRuns.h): "using std::string;" (the name is its
// last part) and aliases "using Size = unsigned long;". One that names
// another of the run stays where it is, so each still finds what it named;
// a using directive ("using namespace N;") changes what every later name
// finds, and is no item.
#include "carrier/LevelRuns.h"

namespace tessel::carrier {

class UsingDeclarations : public LevelFamily {
public:
    using LevelFamily::LevelFamily;

protected:
    std::optional<std::string> KeyOf(const Tokens& t, const Element& e) override;
};

}  // namespace tessel::carrier
