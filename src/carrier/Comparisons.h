#pragma once
// A comparison of two locals or parameters of a built-in type that is the
// whole condition in the parentheses of an "if" or a "while" (not the
// clause of a "for", where the loop variable leads): "a < b" and "b > a"
// (also "<=" and ">="), "a == b" and "b == a" (also "!="). Form 0 is the one
// with "<" or "<=", or for an equality the one whose names ascend.
#include "carrier/Choice.h"
#include "carrier/CodeWalk.h"

namespace tessel::carrier {

class Comparisons : public WalkObserver {
public:
    explicit Comparisons(Choices& out) : out_(out) {}
    void Condition(const Walk& walk, ConditionKind kind, int32_t open, int32_t close) override;

private:
    Choices& out_;
};

}  // namespace tessel::carrier
