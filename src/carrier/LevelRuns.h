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

// Where the lines of the element whose first token is first begin: after
// the line of the code or the directive before it, so that no directive
// before an item is ever part of it.
std::optional<int32_t> LinesBegin(const Tokens& t, int32_t first);

// Where the lines of the file's first item begin: at 0 when only blanks
// stand before it; a comment there is the file's own (a licence, say) and
// never moves.
std::optional<int32_t> FirstLinesBegin(std::string_view text, int32_t at);

// A name that is no keyword, at a token index that may lie outside the text.
bool IsPlainName(const Tokens& t, int32_t i);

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

    const Walk* walk_ = nullptr;  // the walk of the level being read

private:
    void AddRun(const Tokens& t, std::vector<Element>& run, std::vector<RunItem>& items);

    Choices& out_;
};

}  // namespace tessel::carrier
