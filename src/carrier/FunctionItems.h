#pragma once
// What the two function families share: which function definitions of a
// declaration level may move at all, the bytes that move with each, the
// words each one uses (its own and those of the file's macros it expands),
// and the runs of consecutive movable definitions.
//
// A definition may move when it stands on lines of its own (its leading
// lines stop at the directive before it), has a name of its own after a
// type, every directive among its lines is a conditional of its body that
// closes there and reads no line or counter, and its position cannot be
// seen: nothing it uses reports a line (`__LINE__`, `assert`,
// `__builtin_LINE`, `source_location`, or a function declared with one as an
// argument), counts (`__COUNTER__`), or ties it to an order or place
// (`__attribute__`, `__declspec` or a vendor `[[...]]` attribute but those
// that only say how it is inlined, checked or warned about, `asm`,
// `_Pragma`). A macro of the file counts by what it expands to; one whose
// expansion cannot be read (an unbalanced replacement, a `##` paste but one
// of an encoding prefix called on a quoted literal) keeps the definition
// where it is, and so does a call of a name written as
// macros are (capitals) that the file does not define, when it includes a
// header other than the standard ones, whose macros may hide anything,
// unless a header of the tree that the file includes declares it as a
// function and none of the tree #defines it. A block that merely precedes the definition (`namespace {
// ... }`, `extern "C" { ... }`) stays where it is.
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "carrier/CodeWalk.h"
#include "carrier/Runs.h"
#include "safety/HeaderTypes.h"
#include "safety/WordFilter.h"

namespace tessel::carrier {

// Sorted, each word once.
using WordList = std::vector<std::string_view>;
bool Holds(const WordList& words, std::string_view word);

// A name spelt in capitals, as macros are: one the tool may not see defined.
bool IsWrittenAsMacro(std::string_view word);
// The name that a "#define" line defines; nothing for another directive.
std::optional<std::string_view> DefinedName(std::string_view line);

struct FunctionDefinition {
    int32_t first = 0;  // the definition's own first token, after any block before it
    int32_t name = 0;
    int32_t body = 0;  // the "{" of its body
    int32_t last = 0;  // the "}" of its body
    RunItem item;      // free; its key is the name
    // Every identifier it uses, macros expanded, but the name it declares:
    // in no order, a word perhaps more than once (only looked through,
    // never searched).
    std::vector<std::string_view> words;
    WordList headWords;  // those used before its body
};

using FunctionRun = std::vector<FunctionDefinition>;

class FunctionReader {
public:
    // headers: the tree's, which may declare the functions the file calls.
    explicit FunctionReader(const Tokens& tokens, const safety::HeaderTypes* headers = nullptr);

    // The runs of consecutive movable definitions among a level's items,
    // of those that the family takes.
    std::vector<FunctionRun> Runs(const std::vector<Element>& elements,
                                  const std::function<bool(const FunctionDefinition&)>& takes) const;
    // Whether every configuration that compiles the byte at use also
    // compiles the byte at declaration: the conditional sections (#if ...
    // #elif ... #else ... #endif) that hold the declaration hold the use.
    bool SeenWherever(int32_t declaration, int32_t use) const;
    // Whether every configuration that includes the file compiles the byte
    // at offset: no conditional section holds it but the include guard.
    bool CompiledWhenIncluded(int32_t offset) const;
    // The functions that the tree's headers declare which the file includes
    // at its outermost level, by an include that every configuration
    // compiling the byte at use compiles, before it.
    std::vector<const safety::DeclaredFunction*> HeaderFunctionsBefore(int32_t use) const;
    // The file names of the includes at the outermost level that every
    // configuration including the file compiles.
    std::vector<std::string> IncludesWhenIncluded() const;
    const Tokens& tokens() const { return tokens_; }
    // Whether a word before a declaration's name may open a scope or an
    // access section that the declaration would leave if it moved: a macro
    // whose expansion holds a brace or a colon (`namespace n {`,
    // `private:`) or cannot be read, or a name that may be a macro of a
    // header the tool does not read.
    bool MayOpenScope(std::string_view word) const;
    // One that the file #defines (even where its definition cannot be parsed)
    // or a header of the tree that it includes.
    bool IsMacro(std::string_view word) const;

private:
    struct Closure {
        bool readable = true;
        bool reportsLine = false;
        bool opensScope = false;
        WordList words;  // the name itself and every word its expansion yields
    };
    struct Expansion {
        // Each #define of the name: most have one, kept without a list (a
        // file adds every macro of the headers it includes).
        std::string_view definition;
        std::vector<std::string_view> redefinitions;
        bool read = false;                          // the fields below hold the definitions
        bool readable = true;
        bool prefixesLiteral = false;  // pastes an encoding prefix before a parameter: "L ## t"
        bool opensScope = false;       // a brace or a colon in a definition
        std::set<std::string> words;
        std::vector<std::string> calls;  // the words called: followed by "("
        std::optional<Closure> closure;
    };
    static const Expansion& Definitions(Expansion& expansion);
    const Closure& ClosureOf(std::string_view name, Expansion& expansion) const;
    bool ReportsLine(std::string_view word) const;
    void ReadMacros();
    void AddMacro(std::string_view line);
    static void AddDefinition(Expansion& expansion, std::string_view line);
    void AddHeaderDefinitions(std::string_view name, Expansion& expansion) const;
    void NoteHeaderMacros();
    using Names = std::set<std::string, std::less<>>;
    const Names& LineReporters() const;
    Names ReadLineReporters() const;
    std::optional<FunctionDefinition> Read(const Element& e) const;
    // sorted: the words come out as a WordList; otherwise as FunctionDefinition::words.
    // Each macro among them is expanded once.
    bool AddWords(int32_t from, int32_t to, int32_t declared, std::vector<std::string_view>& words, bool sorted) const;
    // Each identifier of the file that may name a macro, by a number of its
    // own: what it expands to is read once for the file, and once for each
    // definition that uses it.
    struct WordNumber {
        std::string_view text;
        int32_t reading = 0;         // the last AddWords that took it
        int8_t prefixesLiteral = -1;  // PrefixesLiteral, once asked
        std::optional<std::optional<const WordList*>> expansion;  // ExpansionWords, once asked
    };
    WordNumber& NumberOf(int32_t identifier) const;
    mutable std::vector<int32_t> wordOf_;  // per token: its number, -1 until numbered
    mutable std::vector<int32_t> slots_;   // the numbers by the words' hashes
    mutable std::vector<WordNumber> numbered_;
    mutable int32_t reading_ = 0;
    bool ExpandAll(WordList& words) const;
    // The words that a macro adds, its own name among them (none for
    // another word); nothing when its expansion cannot be read.
    std::optional<const WordList*> ExpansionWords(std::string_view word) const;
    bool Placeless(const FunctionDefinition& d) const;
    bool HoldsOnlyPlacelessConditionals(const FunctionDefinition& d) const;
    bool ReadsPlace(std::string_view condition) const;
    bool PrefixesLiteral(std::string_view word) const;
    bool MayBeUnseenMacro(std::string_view word) const;
    bool CallsUnseenMacro(const FunctionDefinition& d) const;

    const Tokens& tokens_;
    using Macros = std::unordered_map<std::string_view, Expansion>;
    mutable Macros macros_;  // read as uses ask for them; a header's macros join as they are asked for
    std::vector<bool> reachedHeaders_;  // the tree's headers that the file includes, by number
    bool knowsMacros_ = false;          // of the file or of a header it reaches
    // Every name of the file's macros, its unparsed ones and its headers':
    // most words are no macro, and are turned away without hashing.
    safety::WordFilter macroNames_;
    Macros::iterator FindMacro(std::string_view word) const;
    Macros::iterator AdoptHeaderMacro(std::string_view word) const;
    // Those the file #defines by a line that gives no name macros_ can hold
    // (mostly none).
    std::unordered_set<std::string_view> unparsedMacros_;
    mutable std::optional<Names> lineReporters_;
    bool lineDefinitions_ = false;  // a #define whose text holds a line word
    bool foreignHeaders_ = false;  // an included header whose macros are not known
    const safety::HeaderTypes* headers_;
    std::set<std::string, std::less<>> headerFunctions_;  // declared as functions by the headers, #defined by none
    void ReadHeaderFunctions();
    void EnterConditional(int32_t at, std::string_view line);
    void NoteGuard(std::string_view line);
    void ReadOutermostIncludes();
    std::vector<std::string> IncludesBefore(int32_t use) const;
    std::vector<std::pair<int32_t, std::string>> outermostIncludes_;  // each include's offset and file name
    std::vector<int32_t> SectionsAt(int32_t offset) const;

    // Each conditional directive's offset, and the sections open after it
    // (outermost first, each by a number of its own).
    std::vector<int32_t> conditionals_;
    std::vector<std::vector<int32_t>> sections_;
    std::set<int32_t> guards_;  // sections opened by "#ifndef G" and then "#define G"
    std::string pendingGuard_;  // the name of the "#ifndef" just read
    int32_t pendingSection_ = 0;
    bool unbalanced_ = false;
};

// Each #define of the file, its text with splices included.
std::vector<safety::MacroLine> MacroDefinitions(const Tokens& tokens);

// Whether two function definitions follow each other among the items: what
// any run needs, asked before the file's macros are read.
bool HasAdjacentDefinitions(const std::vector<Element>& elements);
// Whether the level is a class, struct or union body.
bool IsClassBody(const Tokens& tokens, const std::vector<Element>& elements);

// Keeps two items in order wherever item k names item j of the run (j != k)
// by a word for which ordered(k, j, word) holds: when one of them is the
// run's first or last item, both ends of the run stay; otherwise both items.
void FixOrderedUses(FunctionRun& run, const std::function<bool(size_t, size_t, std::string_view)>& ordered);
// Whether one of the words stands before the body.
bool HeadHolds(const FunctionDefinition& d, std::initializer_list<std::string_view> words);
// A deduced return type or a constexpr function is usable only after its
// definition.
bool NeedsDefinition(const FunctionDefinition& d);
// Offers the run's free items as choices. Definitions of one name are told
// apart by their heads (the tokens before the body); all of them stay when
// one is a template (a specialization must follow its template), and so do
// two with the same head.
void AddFunctionRun(const Tokens& tokens, const FunctionRun& run, Choices& out);

}  // namespace tessel::carrier
