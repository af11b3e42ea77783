#include "safety/TypeKnowledge.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tessel::safety {

namespace {


// A few words, asked about most words of a declaration: a scan that
// compares lengths first costs less than hashing.
template <size_t N>
struct FewWords {
    std::array<std::string_view, N> words;
};

template <size_t N>
bool Has(const FewWords<N>& set, std::string_view word) {
    return std::find(set.words.begin(), set.words.end(), word) != set.words.end();
}

// Words that qualify a type without changing what it is.
constexpr FewWords<10> kQualifiers = {{"const", "volatile", "static", "register", "mutable", "inline", "constexpr",
                                       "thread_local", "_Thread_local", "__extension__"}};

// The standard's names of arithmetic types that are no keywords: <stddef.h>,
// <sys/types.h> and every <stdint.h> width.
const Names& ArithmeticNames() {
    static const Names names = [] {
        Names all = {"size_t", "ssize_t", "ptrdiff_t", "intptr_t", "uintptr_t", "intmax_t", "uintmax_t"};
        for (const std::string width : {"8", "16", "32", "64"})
            for (const std::string form : {"int", "int_least", "int_fast"})
                for (const std::string sign : {"", "u"}) all.insert(sign + form + width + "_t");
        return all;
    }();
    return names;
}

// Standard C types that are plain objects, so declaring one does nothing.
const WordSet kStandardObjects = {"FILE", "va_list", "fpos_t", "div_t", "ldiv_t", "lldiv_t",
                                  "jmp_buf", "mbstate_t", "time_t", "clock_t"};

// Standard library classes whose default construction and destruction a
// program cannot observe: they allocate nothing and call nothing of the
// program's (unlike std::array or std::pair, which construct their elements).
const WordSet kQuietLibraryClasses = {
    "string", "wstring", "u16string", "u32string", "string_view", "vector", "list", "forward_list",
    "deque", "map", "multimap", "set", "multiset", "unordered_map", "unordered_multimap", "unordered_set",
    "unordered_multiset", "queue", "priority_queue", "stack", "bitset", "optional", "function"};

// What each byte is to the cutting of words; asked of every byte of a file.
enum class ByteClass : uint8_t { Sign, Word, Blank };

constexpr std::array<ByteClass, 256> kByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '$' || c >= 0x80;
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0;
        classes[static_cast<size_t>(c)] = word ? ByteClass::Word : blank ? ByteClass::Blank : ByteClass::Sign;
    }
    return classes;
}();

ByteClass ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

bool IsWordByte(unsigned char c) { return kByteClasses[c] == ByteClass::Word; }

bool IsIdentifier(std::string_view word) {
    return !word.empty() && IsWordByte(static_cast<unsigned char>(word[0])) && !(word[0] >= '0' && word[0] <= '9');
}

bool Has(const WordSet& set, std::string_view word) { return set.Contains(word); }

// A template argument list or base list longer than this is not understood.
constexpr int32_t kLongestScan = 512;

// Asked of every word of a file, so no hashing.
bool IsTagWord(std::string_view w) {
    if (w.size() < 4 || w.size() > 6) return false;
    return w == "struct" || w == "class" || w == "union" || w == "enum";
}

}  // namespace

bool MayMove(TypeNature nature) { return nature != TypeNature::WithEffects; }

std::optional<TypeNature> BuiltinNature(std::string_view word) {
    static constexpr FewWords<13> kArithmetic = {{"signed", "unsigned", "short", "long", "int", "char", "float",
                                                   "double", "wchar_t", "char8_t", "char16_t", "char32_t",
                                                   "__int128"}};
    // Asked of the first words of every statement, which most are not.
    static const WordFilter kBuiltins = [] {
        WordFilter filter;
        for (const std::string_view w : kArithmetic.words) filter.Add(w);
        for (const std::string_view w : {"bool", "_Bool", "void"}) filter.Add(w);
        return filter;
    }();
    if (!kBuiltins.MayHold(word)) return std::nullopt;
    if (Has(kArithmetic, word)) return TypeNature::Arithmetic;
    if (word == "bool" || word == "_Bool") return TypeNature::Truth;
    if (word == "void") return TypeNature::EffectFree;
    return std::nullopt;
}

// The words that a reading may still look at: taken from the source as the
// reading reaches them, and forgotten once it has passed them. A closing
// bracket pairs with the last opening one still open, whatever its kind.
class TypeKnowledge::WordWindow {
public:
    explicit WordWindow(WordSource& source) : source_(&source) {}
    explicit WordWindow(const std::vector<std::string_view>& words) {
        entries_.reserve(words.size());
        for (const std::string_view word : words) Add(word);
    }

    // Whether there is a word i (never one forgotten).
    bool Exists(int32_t i) {
        while (i >= End() && ReadOne()) {
        }
        return i < End();
    }
    // Nothing before the words or past them (and, were one asked for, a word forgotten).
    std::string_view At(int32_t i) { return i >= first_ && Exists(i) ? EntryAt(i).text() : std::string_view(); }
    // Past the bracketed group that opens at word i; an unclosed one runs to the end.
    int32_t After(int32_t open) {
        // A class body is long: its words are read a batch at a time.
        while (EntryAt(open).partner < 0 && Refill())
            while (batchNext_ < batchEnd_ && EntryAt(open).partner < 0) Add(batch_[batchNext_++]);
        const int32_t close = EntryAt(open).partner;
        return close < 0 ? End() : close + 1;
    }
    // The first word from i on that may be wanted; the words before the one
    // ahead of it are forgotten. Past the words already read, the words
    // passed over are not kept: a reading from a word asks nothing of those
    // before the one ahead of it, and pairs brackets from there on.
    template <class Wanted>
    int32_t Find(int32_t i, Wanted mayBeWanted) {
        for (; i < End(); ++i) {
            if (mayBeWanted(EntryAt(i).text())) {
                Forget(i - 1);
                return i;
            }
        }
        std::string_view last = At(i - 1);
        entries_.clear();
        forgotten_ = 0;
        open_.clear();
        // Nearly every word is passed over: a batch at a time, in a loop of its own.
        while (Refill()) {
            size_t k = batchNext_;
            while (k < batchEnd_ && !mayBeWanted(batch_[k])) ++k;
            if (k > batchNext_) last = batch_[k - 1];
            i += static_cast<int32_t>(k - batchNext_);
            batchNext_ = k;
            if (k == batchEnd_) continue;
            const std::string_view word = batch_[batchNext_++];
            first_ = i == 0 ? 0 : i - 1;
            if (i != 0) Add(last);
            Add(word);
            return i;
        }
        first_ = i;
        return i;
    }
    // The words before the given one are never asked for again.
    void Forget(int32_t before) {
        while (first_ < before && forgotten_ < entries_.size()) {
            ++first_;
            ++forgotten_;
        }
        // Moved down in large steps, so that each word moves a bounded number of times.
        if (forgotten_ > 4096 && forgotten_ * 2 > entries_.size()) {
            entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(forgotten_));
            forgotten_ = 0;
        }
    }

private:
    // Small, since a class body is kept whole while it is read.
    struct Entry {
        const char* begin;
        uint32_t size;
        int32_t partner;  // a bracket's partner, once read; -1 before
        std::string_view text() const { return {begin, size}; }
    };
    int32_t End() const { return first_ + static_cast<int32_t>(entries_.size() - forgotten_); }
    Entry& EntryAt(int32_t i) { return entries_[forgotten_ + static_cast<size_t>(i - first_)]; }

    // Whether the batch holds a word not yet read, once taken from the source.
    bool Refill() {
        if (batchNext_ < batchEnd_) return true;
        if (source_ == nullptr) return false;
        batchNext_ = 0;
        batch_.resize(kBatch);
        batchEnd_ = source_->Take(batch_.data(), batch_.size());
        if (batchEnd_ > 0) return true;
        source_ = nullptr;
        return false;
    }
    bool Pull(std::string_view& word) {
        if (!Refill()) return false;
        word = batch_[batchNext_++];
        return true;
    }
    bool ReadOne() {
        std::string_view word;
        if (!Pull(word)) return false;
        Add(word);
        return true;
    }
    // Inlined: it is done for every word a reading keeps.
    [[gnu::always_inline]] void Add(std::string_view word) {
        const int32_t index = End();
        if (entries_.capacity() == 0) entries_.reserve(kBatch);
        entries_.push_back({word.data(), static_cast<uint32_t>(word.size()), -1});
        if (word.size() != 1) return;
        const char c = word[0];
        if (c == '(' || c == '[' || c == '{') {
            open_.push_back(index);
        } else if ((c == ')' || c == ']' || c == '}') && !open_.empty()) {
            const int32_t opening = open_.back();
            open_.pop_back();
            if (opening >= first_) EntryAt(opening).partner = index;
        }
    }

    WordSource* source_ = nullptr;  // none once every word is read
    static constexpr size_t kBatch = 64;
    std::vector<std::string_view> batch_;  // taken from the source, not yet read
    size_t batchNext_ = 0;
    size_t batchEnd_ = 0;
    std::vector<Entry> entries_;    // the first forgotten_ of them are forgotten
    size_t forgotten_ = 0;
    int32_t first_ = 0;             // the index of the first word not forgotten
    std::vector<int32_t> open_;     // the opening brackets not yet closed
};

// Reads types out of a run of words; learns the names it meets when a
// learner is given.
struct TypeKnowledge::Reading {
    Reading(WordWindow& w, const TypeKnowledge& k, TypeKnowledge* l) : words(w), known(k), learner(l) {}

    std::string_view At(int32_t i) const { return words.At(i); }
    bool Exists(int32_t i) const { return words.Exists(i); }
    int32_t After(int32_t open) const { return words.After(open); }
    int32_t SkipQualifiers(int32_t i) const {
        while (Exists(i) && Has(kQualifiers, At(i))) ++i;
        return i;
    }
    void Record(std::string_view name, TypeNature nature) const {
        if (learner != nullptr && IsIdentifier(name)) learner->Merge(learner->names_, name, nature);
    }

    // The base type of a declaration from i: its nature (nothing when not
    // understood) and where the declarators begin.
    std::pair<std::optional<TypeNature>, int32_t> Base(int32_t i, bool inspectBody) const {
        i = SkipQualifiers(i);
        const std::string_view first = At(i);
        if (IsTagWord(first)) return Tagged(i, inspectBody);
        if (BuiltinNature(first)) {
            TypeNature nature = *BuiltinNature(first);
            while (Exists(i) && (BuiltinNature(At(i)) || Has(kQualifiers, At(i)))) {
                if (BuiltinNature(At(i)) == TypeNature::Truth) nature = TypeNature::Truth;
                ++i;
            }
            return {nature, i};
        }
        std::optional<TypeNature> nature;
        if (first == "std" && At(i + 1) == "::" && Has(kQuietLibraryClasses, At(i + 2))) {
            nature = TypeNature::EffectFree;
            i += 2;
        } else if (!IsIdentifier(first) || At(i + 1) == "::") {
            return {std::nullopt, i};  // in a namespace we do not look into
        } else {
            nature = known.NatureOfName(first);
        }
        ++i;
        if (At(i) == "<") i = AfterTemplateArguments(i);
        return {nature, SkipQualifiers(i)};
    }

    // Scans that every word of a file may start end within a bounded
    // number of words, so that no text makes the reading quadratic.
    bool InScan(int32_t i, int32_t end) const { return i < end && Exists(i); }

    int32_t AfterTemplateArguments(int32_t i) const {
        int depth = 0;
        for (const int32_t end = i + kLongestScan; InScan(i, end); ++i) {
            const std::string_view t = At(i);
            if (t == ";" || t == "{") return i;
            if (t == "(" || t == "[") i = After(i) - 1;
            else if (t == "<") ++depth;
            else if (t == ">" && --depth == 0) return i + 1;
        }
        return i;
    }

    // "struct s", "enum class e : int { ... }", "union { ... }".
    std::pair<std::optional<TypeNature>, int32_t> Tagged(int32_t i, bool inspectBody) const {
        const bool isEnum = At(i) == "enum";
        ++i;
        if (isEnum && (At(i) == "class" || At(i) == "struct")) ++i;
        std::string_view tag;
        if (IsIdentifier(At(i)) && !Has(kQualifiers, At(i))) tag = At(i++);
        bool based = false;
        if (At(i) == ":") {
            based = true;
            for (const int32_t end = i + kLongestScan; InScan(i, end) && At(i) != "{" && At(i) != ";";) ++i;
        }
        if (At(i) == "{") {
            TypeNature nature = TypeNature::WithEffects;
            if (isEnum || !known.cplusplus_) nature = TypeNature::EffectFree;
            else if (inspectBody && !based) nature = BodyNature(tag, i);
            RecordTag(tag, nature, true);
            return {nature, SkipQualifiers(After(i))};
        }
        std::optional<TypeNature> nature = known.NatureOfTag(tag);
        if (!nature) nature = isEnum || !known.cplusplus_ ? TypeNature::EffectFree : TypeNature::WithEffects;
        if (!known.NatureOfTag(tag)) RecordTag(tag, *nature, false);
        return {tag.empty() ? std::nullopt : nature, SkipQualifiers(i)};
    }

    // A definition replaces what a mere use of the tag assumed; two
    // definitions merge.
    void RecordTag(std::string_view tag, TypeNature nature, bool definition) const {
        if (learner == nullptr || tag.empty()) return;
        const std::string key(tag);
        const bool firstDefinition = definition && learner->definedTags_.insert(key).second;
        if (firstDefinition) learner->Put(learner->tags_, key, nature);
        else learner->Merge(learner->tags_, tag, nature);
    }

    // A C++ class body shows its construction to do nothing when it declares
    // no constructor, destructor or virtual function, has no base, and every
    // data member is itself quiet and initialized without a call.
    TypeNature BodyNature(std::string_view tag, int32_t open) const {
        const int32_t end = After(open) - 1;
        int32_t start = open + 1;
        for (int32_t k = start; k < end; ++k) {
            const std::string_view t = At(k);
            if (t == "~" || t == "virtual" || (t == tag && At(k + 1) == "(")) return TypeNature::WithEffects;
            if (t == "{") {
                if (At(k - 1) != ")" && At(k - 1) != "const") return TypeNature::WithEffects;  // a nested type
                k = After(k) - 1;  // an inline member function's body
                start = k + 1;
            } else if (t == "(" || t == "[") {
                k = After(k) - 1;
            } else if (t == ":" && (At(k - 1) == "public" || At(k - 1) == "private" || At(k - 1) == "protected")) {
                start = k + 1;
            } else if (t == ";") {
                if (!QuietMember(start, k)) return TypeNature::WithEffects;
                start = k + 1;
            }
        }
        return TypeNature::EffectFree;
    }

    bool QuietMember(int32_t first, int32_t end) const {
        const std::string_view head = At(first);
        if (first >= end || head == "static" || head == "friend" || head == "using" || head == "typedef" ||
            head == "static_assert")
            return true;
        bool initializer = false;
        for (int32_t k = first; k < end; ++k) {
            if (At(k) == "=") initializer = true;
            if (At(k) == "(" && !initializer) return true;  // a member function
            if (At(k) == "(" && initializer) return false;  // initialized by a call
        }
        const auto [nature, next] = Base(first, false);
        if (nature && MayMove(*nature)) return true;
        return At(next) == "*";
    }

    // One typedef from the word after "typedef"; returns the index of its ";".
    int32_t Typedef(int32_t i) const {
        const auto [base, next] = Base(i, true);
        i = next;
        while (Exists(i) && At(i) != ";") {
            bool pointer = false;
            bool function = false;
            bool array = false;
            std::string_view name;
            for (; Exists(i) && At(i) != "," && At(i) != ";"; ++i) {
                const std::string_view t = At(i);
                if ((t == "*" || t == "&") && name.empty()) {
                    pointer = true;
                } else if (t == "(" && name.empty() && At(i + 1) != ")") {
                    for (int32_t k = i + 1; k + 1 < After(i); ++k) {
                        pointer = pointer || At(k) == "*";
                        if (IsIdentifier(At(k)) && !Has(kQualifiers, At(k)) && name.empty()) name = At(k);
                    }
                    i = After(i) - 1;
                } else if (t == "(" || t == "[") {
                    function = function || t == "(";
                    array = array || t == "[";
                    i = After(i) - 1;
                } else if (t == "__attribute__" || t == "__declspec") {
                    if (At(i + 1) == "(") i = After(i + 1) - 1;
                } else if (IsIdentifier(t) && !Has(kQualifiers, t) && name.empty()) {
                    name = t;
                }
            }
            TypeNature nature = base.value_or(TypeNature::WithEffects);
            if (pointer) nature = TypeNature::Pointer;
            else if (function) nature = TypeNature::WithEffects;
            else if (array) nature = MayMove(nature) ? TypeNature::EffectFree : TypeNature::WithEffects;
            Record(name, nature);
            if (At(i) == ",") ++i;
        }
        return i;
    }

    // "using namespace std;", "using std::string;", "using T = ...;".
    void Using(int32_t i) const {
        if (At(i + 1) == "namespace" && At(i + 2) == "std" && At(i + 3) == ";") {
            if (learner != nullptr) learner->usesStd_ = true;
        } else if (At(i + 1) == "std" && At(i + 2) == "::" && At(i + 4) == ";" &&
                   Has(kQuietLibraryClasses, At(i + 3))) {
            Record(At(i + 3), TypeNature::EffectFree);
        } else if (IsIdentifier(At(i + 1)) && At(i + 2) == "=") {
            const auto [base, next] = Base(i + 3, true);
            Record(At(i + 1), At(next) == "*" ? TypeNature::Pointer : base.value_or(TypeNature::WithEffects));
        }
    }

    WordWindow& words;
    const TypeKnowledge& known;
    TypeKnowledge* learner;
};

TypeKnowledge::TypeKnowledge(const std::vector<std::string_view>& words, const Names& macros, bool cplusplus)
    : cplusplus_(cplusplus) {
    ListWords source(words);
    Read(source, macros);
}

TypeKnowledge::TypeKnowledge(WordSource& words, const Names& macros, bool cplusplus) : cplusplus_(cplusplus) {
    Read(words, macros);
}

void TypeKnowledge::Absorb(const TypeKnowledge& other) {
    // Into nothing known yet (a file's first header), the merge is a copy.
    if (names_.empty() && tags_.empty() && definedTags_.empty() && macroSets_.empty() && !usesStd_) {
        const bool cplusplus = cplusplus_;
        *this = other;
        cplusplus_ = cplusplus;
        return;
    }
    for (const auto& [name, nature] : other.names_) Merge(names_, name, nature);
    for (const auto& [tag, nature] : other.tags_) {
        const bool defined = other.definedTags_.count(tag) != 0;
        if (defined && definedTags_.insert(tag).second) Put(tags_, tag, nature);
        else if (defined || tags_.count(tag) == 0) Merge(tags_, tag, nature);
    }
    AddMacroSets(other);
    usesStd_ = usesStd_ || other.usesStd_;
}

void TypeKnowledge::Put(Table& table, std::string_view name, TypeNature nature) {
    declared_.Add(name);
    const auto found = table.find(name);
    if (found != table.end()) found->second = nature;
    else table.emplace(std::string(name), nature);
}

// A name that two scopes declare as different types is one we cannot tell
// apart: it moves nothing.
// Most names a file takes in from its headers are known already: they are
// looked up before a copy of one is made.
void TypeKnowledge::Merge(Table& table, std::string_view name, TypeNature nature) {
    declared_.Add(name);
    const auto found = table.find(name);
    if (found == table.end()) table.emplace(std::string(name), nature);
    else if (found->second != nature) found->second = TypeNature::WithEffects;
}

// Asked of every type name a walk finds: the filter turns most away.
void TypeKnowledge::AddMacros(const Names& macros) {
    if (macros.empty()) return;
    for (const std::string& macro : macros) macroFilter_.Add(macro);
    macroSets_.push_back(std::make_shared<const Names>(macros));
}

// A set that two headers of a file both brought in is kept once.
void TypeKnowledge::AddMacroSets(const TypeKnowledge& other) {
    for (const auto& set : other.macroSets_)
        if (std::find(macroSets_.begin(), macroSets_.end(), set) == macroSets_.end()) macroSets_.push_back(set);
    macroFilter_.Absorb(other.macroFilter_);
}

bool TypeKnowledge::IsMacro(std::string_view name) const {
    return macroFilter_.MayHold(name) && std::any_of(macroSets_.begin(), macroSets_.end(), [name](const auto& set) {
               return set->count(name) != 0;
           });
}

void TypeKnowledge::Read(WordSource& words, const Names& macros) {
    AddMacros(macros);
    WordWindow window(words);
    Learn(window);
}

// Every text's macros count before any text is read: a header's macro is
// never a type in the file either.
TypeKnowledge::TypeKnowledge(const std::vector<const CodeText*>& texts, bool cplusplus) : cplusplus_(cplusplus) {
    for (const CodeText* text : texts) AddMacros(text->macros);
    for (const CodeText* text : texts) {
        ListWords words(text->words);
        WordWindow window(words);
        Learn(window);
    }
}

namespace {

// Whether a declaration to learn from starts with the word: asked of every
// word of a file, so most are turned away by their length before a call.
bool StartsDeclarationOfLength(std::string_view w);
inline bool StartsDeclaration(std::string_view w) {
    return w.size() >= 4 && w.size() <= 7 && StartsDeclarationOfLength(w);
}
bool StartsDeclarationOfLength(std::string_view w) {
    switch (w.size()) {
        case 4: return w == "enum";
        case 5: return w == "using" || w == "class" || w == "union";
        case 6: return w == "struct";
        case 7: return w == "typedef";
        default: return false;
    }
}

}  // namespace

void TypeKnowledge::Learn(WordWindow& words) {
    const Reading reading(words, *this, this);
    const auto starts = [](std::string_view w) { return StartsDeclaration(w); };
    for (int32_t i = words.Find(0, starts); reading.Exists(i); i = words.Find(i + 1, starts)) {
        const std::string_view w = reading.At(i);
        if (w == "typedef") i = reading.Typedef(i + 1);
        else if (w == "using") reading.Using(i);
        else if (IsTagWord(w) && !(w != "enum" && reading.At(i - 1) == "enum")) reading.Tagged(i, true);
    }
}

// Asked of nearly every name in a body, so the sets are asked only where a
// name can be in them, and the macros only of a name found.
std::optional<TypeNature> TypeKnowledge::NatureOfName(std::string_view name) const {
    std::optional<TypeNature> nature = DeclaredNature(name);
    if (!nature && name.ends_with("_t") && ArithmeticNames().count(name) != 0) nature = TypeNature::Arithmetic;
    if (!nature && Has(kStandardObjects, name)) nature = TypeNature::EffectFree;
    if (!nature && usesStd_ && Has(kQuietLibraryClasses, name)) nature = TypeNature::EffectFree;
    if (nature && IsMacro(name)) return std::nullopt;
    return nature;
}

std::optional<TypeNature> TypeKnowledge::DeclaredNature(std::string_view name) const {
    if (!declared_.MayHold(name)) return std::nullopt;
    const auto named = names_.find(name);
    // In C++ a tag names its type by itself; in C it needs its keyword.
    const auto tagged = cplusplus_ ? tags_.find(name) : tags_.end();
    if (named != names_.end() && tagged != tags_.end() && named->second != tagged->second)
        return TypeNature::WithEffects;
    if (named != names_.end()) return named->second;
    if (tagged != tags_.end()) return tagged->second;
    return std::nullopt;
}

std::optional<TypeNature> TypeKnowledge::NatureOfTag(std::string_view tag) const {
    if (!declared_.MayHold(tag)) return std::nullopt;
    if (const auto found = tags_.find(tag); found != tags_.end()) return found->second;
    return std::nullopt;
}

std::optional<TypeNature> TypeKnowledge::NatureOfType(const std::vector<std::string_view>& words) const {
    WordWindow window(words);
    const Reading reading(window, *this, nullptr);
    const auto [nature, next] = reading.Base(0, false);
    if (reading.Exists(next)) return std::nullopt;
    return nature;
}

std::optional<TypeNature> TypeKnowledge::NatureOfUnseenType(std::string_view word) const {
    static const WordSet kStatementWords = {
        "goto",   "break",    "continue", "return",        "case",           "default",   "delete",
        "new",    "throw",    "co_return", "co_yield",     "co_await",       "sizeof",    "typeid",
        "asm",    "__asm__",  "operator", "static_assert", "_Static_assert", "template",  "typename",
        "decltype", "auto",   "else",     "do",            "using",          "namespace", "this"};
    if (!IsIdentifier(word) || Has(kStatementWords, word) || Has(kQualifiers, word)) return std::nullopt;
    // A macro may expand to more than a type: its declaration stays.
    if (cplusplus_ || IsMacro(word)) return TypeNature::WithEffects;
    return TypeNature::EffectFree;
}

bool TypeKnowledge::OperatorsAreBuiltIn(std::string_view typeText) const {
    if (!cplusplus_) return true;
    const auto nature = NatureOfType(CodeWords(typeText));
    return nature == TypeNature::Arithmetic || nature == TypeNature::Truth || nature == TypeNature::Pointer;
}

namespace {

// The word at or after at, before end; at moves past it. False when only
// blanks are left.
bool CutWord(const char*& at, const char* end, std::string_view& word) {
    const char* p = at;
    while (p != end && ClassOf(*p) == ByteClass::Blank) ++p;
    at = p;
    if (p == end) return false;
    const char* q = p + 1;
    if (ClassOf(*p) == ByteClass::Word) {
        while (q != end && ClassOf(*q) == ByteClass::Word) ++q;
    } else if (*p == ':' && q != end && *q == ':') {
        ++q;
    }
    word = std::string_view(p, static_cast<size_t>(q - p));
    at = q;
    return true;
}

}  // namespace

bool TextWords::Next(std::string_view& word) { return Take(&word, 1) == 1; }

size_t TextWords::Take(std::string_view* out, size_t room) {
    const char* at = text_.data() + position_;
    const char* const end = text_.data() + text_.size();
    size_t count = 0;
    while (count < room && CutWord(at, end, out[count])) ++count;
    position_ = static_cast<size_t>(at - text_.data());
    return count;
}

size_t ListWords::Take(std::string_view* out, size_t room) {
    const size_t count = std::min(room, words_.size() - next_);
    std::copy_n(words_.begin() + static_cast<std::ptrdiff_t>(next_), count, out);
    next_ += count;
    return count;
}

// A header's words are many: they are cut a batch at a time, straight into the list.
std::vector<std::string_view> CodeWords(std::string_view text) {
    constexpr size_t kBatch = 256;
    std::vector<std::string_view> words;
    TextWords source(text);
    for (size_t taken = kBatch; taken == kBatch;) {
        const size_t had = words.size();
        words.resize(had + kBatch);
        taken = source.Take(words.data() + had, kBatch);
        words.resize(had + taken);
    }
    return words;
}

}  // namespace tessel::safety
