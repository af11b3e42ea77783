#pragma once
// Runs of forward declarations at one level: "struct A;", "class B;",
// "union C;", names distinct, nothing else between them (see LevelRuns.h).
// Each only makes a tag known; none says more than the others wherever it
// stands among them.
#include "carrier/LevelRuns.h"

namespace tessel::carrier {

class ForwardDeclarations : public LevelFamily {
public:
    using LevelFamily::LevelFamily;

protected:
    std::optional<std::string> KeyOf(const Tokens& t, const Element& e) override;
};

}  // namespace tessel::carrier
