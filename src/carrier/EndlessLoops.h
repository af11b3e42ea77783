#pragma once
// A loop without a condition: "for (;;)" (form 0) and "while (1)" (form 1).
// The tail of a "do" is never taken.
#include "carrier/Choice.h"
#include "carrier/CodeWalk.h"

namespace tessel::carrier {

class EndlessLoops : public WalkObserver {
public:
    explicit EndlessLoops(Choices& out) : out_(out) {}
    void Condition(const Walk& walk, ConditionKind kind, int32_t open, int32_t close) override;
    void ForHead(const Walk& walk, int32_t open, int32_t first, int32_t second, int32_t close) override;

private:
    void Take(const Walk& walk, int32_t keyword, int32_t close, uint64_t found);
    Choices& out_;
};

}  // namespace tessel::carrier
