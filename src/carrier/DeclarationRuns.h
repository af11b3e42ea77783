#pragma once
// Consecutive declarations in a block, each of one local of a built-in type
// initialized with a literal or with a name of a built-in local: "int i = 0;
// int n = 10;". Only blanks stand between them. An item whose initializer
// names another item of the run, or that another item names, stays where it
// is; the others change places (see Runs.h), each name being the key.
#include <string_view>
#include <vector>

#include "carrier/Choice.h"
#include "carrier/CodeWalk.h"
#include "carrier/Runs.h"

namespace tessel::carrier {

class DeclarationRuns : public WalkObserver {
public:
    explicit DeclarationRuns(Choices& out) : out_(out) {}
    void BlockBegin(const Walk&) override { runs_.emplace_back(); }
    void BlockEnd(const Walk& walk) override;
    void SimpleStatement(const Walk& walk, int32_t first, int32_t last, const BuiltinDeclaration* declaration) override;
    void CompoundStatement(const Walk& walk) override;

private:
    struct Item {
        int32_t first = 0;
        int32_t last = 0;
        std::string_view name;
        std::string_view initializer;  // a name, or empty for a literal
    };
    bool Takes(const Walk& walk, int32_t last, const BuiltinDeclaration* declaration, Item& item) const;
    void Flush(const Walk& walk);

    Choices& out_;
    std::vector<std::vector<Item>> runs_;  // one per open block
};

}  // namespace tessel::carrier
