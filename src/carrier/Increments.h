#pragma once
// Increments whose value is not used: a whole expression statement or the
// step of a "for", of a local or parameter of a built-in arithmetic or
// pointer type. "i++", "++i" and "i += 1" (forms 0, 1, 2) do the same; so do
// the three forms of a decrement.
#include "carrier/Choice.h"
#include "carrier/CodeWalk.h"

namespace tessel::carrier {

class Increments : public WalkObserver {
public:
    explicit Increments(Choices& out) : out_(out) {}
    void SimpleStatement(const Walk& walk, int32_t first, int32_t last, const BuiltinDeclaration*) override;
    void ForHead(const Walk& walk, int32_t open, int32_t first, int32_t second, int32_t close) override;

private:
    void Take(const Walk& walk, int32_t first, int32_t end);
    Choices& out_;
};

}  // namespace tessel::carrier
