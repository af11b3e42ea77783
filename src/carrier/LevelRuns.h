#pragma once
// Runs of declarations at one file, namespace or class level that a family
// picks out, each declaration with the lines before it back to the previous
// item's line (its comments), each on lines of its own, the next beginning
// where the one before ends: nothing else stands between them. An item that
// names another's key, or whose key another shares, stays where it is; the
// others change places (see Runs.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "carrier/Choice.h"
#include "carrier/CodeWalk.h"
#include "carrier/Runs.h"

namespace tessel::carrier {

// After the line end that follows offset from, when nothing but blanks or a
// line comment stands between them.
std::optional<int32_t> LineEndAfter(std::string_view text, int32_t from);

// Fixes every item whose key another item shares.
void FixRepeatedKeys(std::vector<RunItem>& items);

class LevelFamily : public WalkObserver {
public:
    explicit LevelFamily(Choices& out) : out_(out) {}
    void DeclarationLevel(const Walk& walk, const std::vector<Element>& elements) final;

protected:
    // The key of an element that belongs to the family.
    virtual std::optional<std::string> KeyOf(const Tokens& t, const Element& e) = 0;
    // Whether an item must stay where it is in the run that begins at token
    // runFirst.
    virtual bool StaysInPlace(const Tokens&, const Element&, int32_t /*runFirst*/) { return false; }

private:
    void AddRun(const Tokens& t, std::vector<Element>& run, std::vector<RunItem>& items);

    Choices& out_;
};

}  // namespace tessel::carrier
