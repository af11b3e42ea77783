#pragma once
// What the two function families share: which function definitions of a
// declaration level may move at all, the bytes that move with each, the
// words each one uses (its own and those of the file's macros it expands),
// and the runs of consecutive movable definitions.
//
// A definition may move when it stands on lines of its own, has a name of
// its own after a type, no directive stands among its lines, and its
// position cannot be seen: nothing it uses reports a line (`__LINE__`,
// `assert`, `__builtin_LINE`, `source_location`, or a function declared with
// one as an argument), counts (`__COUNTER__`), or ties it to an order or
// place (`__attribute__`, `__declspec`, a vendor `[[...]]` attribute, `asm`,
// `_Pragma`). A macro of the file counts by what it expands to; one whose expansion cannot
// be read (an unbalanced replacement, a `##` paste) keeps the definition
// where it is. A block that merely precedes the definition (`namespace {
// ... }`, `extern "C" { ... }`) stays where it is.
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "carrier/CodeWalk.h"
#include "carrier/Runs.h"

namespace tessel::carrier {

struct FunctionDefinition {
    int32_t first = 0;  // the definition's own first token, after any block before it
    int32_t name = 0;
    int32_t body = 0;  // the "{" of its body
    int32_t last = 0;  // the "}" of its body
    RunItem item;      // free; its key is the name
    std::set<std::string_view> words;      // every identifier it uses, macros expanded
    std::set<std::string_view> headWords;  // those used before its body
};

using FunctionRun = std::vector<FunctionDefinition>;

class FunctionReader {
public:
    explicit FunctionReader(const Tokens& tokens);

    // The runs of consecutive movable definitions among a level's items,
    // of those that the family takes.
    std::vector<FunctionRun> Runs(const std::vector<Element>& elements,
                                  const std::function<bool(const FunctionDefinition&)>& takes) const;
    // Whether the level is a class, struct or union body.
    bool IsClassBody(const std::vector<Element>& elements) const;
    // Whether every configuration that compiles the byte at use also
    // compiles the byte at declaration: the conditional sections (#if ...
    // #elif ... #else ... #endif) that hold the declaration hold the use.
    bool SeenWherever(int32_t declaration, int32_t use) const;
    const Tokens& tokens() const { return tokens_; }

private:
    struct Expansion {
        bool readable = true;
        std::set<std::string> words;
    };
    void ReadMacros();
    void ReadLineReporters();
    std::optional<FunctionDefinition> Read(const Element& e) const;
    bool AddWords(int32_t from, int32_t to, std::set<std::string_view>& words) const;
    bool Expand(std::string_view word, std::set<std::string_view>& words, int depth) const;
    bool Placeless(const FunctionDefinition& d) const;

    const Tokens& tokens_;
    std::map<std::string, Expansion, std::less<>> macros_;
    std::set<std::string, std::less<>> lineReporters_;
    void EnterConditional(int32_t at, std::string_view line);
    std::vector<int32_t> SectionsAt(int32_t offset) const;

    // Each conditional directive's offset, and the sections open after it
    // (outermost first, each by a number of its own).
    std::vector<int32_t> conditionals_;
    std::vector<std::vector<int32_t>> sections_;
    bool unbalanced_ = false;
};

// Fixes both items wherever item k names item j of the run (j != k) by a
// word for which ordered(k, j, word) holds.
void FixOrderedUses(FunctionRun& run, const std::function<bool(size_t, size_t, std::string_view)>& ordered);
// Whether one of the words stands before the body.
bool HeadHolds(const FunctionDefinition& d, std::initializer_list<std::string_view> words);
// A deduced return type or a constexpr function is usable only after its
// definition.
bool NeedsDefinition(const FunctionDefinition& d);
// Offers the run's free items as choices; definitions of one name stay.
void AddFunctionRun(std::string_view text, FunctionRun run, Choices& out);

}  // namespace tessel::carrier
