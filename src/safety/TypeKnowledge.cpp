#include "safety/TypeKnowledge.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace tessel::safety {

namespace {

using WordSet = std::unordered_set<std::string_view>;

// Words that qualify a type without changing what it is.
const WordSet kQualifiers = {"const",  "volatile", "static",       "register",      "mutable",
                             "inline", "constexpr", "thread_local", "_Thread_local", "__extension__"};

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

bool IsWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c >= 0x80;
}

bool IsIdentifier(std::string_view word) {
    return !word.empty() && IsWordByte(static_cast<unsigned char>(word[0])) && !(word[0] >= '0' && word[0] <= '9');
}

bool Has(const WordSet& set, std::string_view word) { return set.count(word) != 0; }

// A template argument list or base list longer than this is not understood.
constexpr int32_t kLongestScan = 512;

// Asked of every word of a file, so no hashing.
bool IsTagWord(std::string_view w) { return w == "struct" || w == "class" || w == "union" || w == "enum"; }

}  // namespace

bool MayMove(TypeNature nature) { return nature != TypeNature::WithEffects; }

std::optional<TypeNature> BuiltinNature(std::string_view word) {
    static const WordSet kArithmetic = {"signed",  "unsigned", "short",    "long",     "int",     "char",
                                        "float",   "double",   "wchar_t",  "char8_t",  "char16_t", "char32_t",
                                        "__int128"};
    if (Has(kArithmetic, word)) return TypeNature::Arithmetic;
    if (word == "bool" || word == "_Bool") return TypeNature::Truth;
    if (word == "void") return TypeNature::EffectFree;
    return std::nullopt;
}

// Reads types out of a run of words; learns the names it meets when a
// learner is given.
struct TypeKnowledge::Reading {
    Reading(const std::vector<std::string_view>& w, const TypeKnowledge& k, TypeKnowledge* l)
        : words(w), known(k), learner(l), size(static_cast<int32_t>(w.size())), partner(w.size(), -1) {
        std::vector<int32_t> open;
        for (int32_t i = 0; i < size; ++i) {
            const std::string_view t = At(i);
            if (t == "(" || t == "[" || t == "{") {
                open.push_back(i);
            } else if ((t == ")" || t == "]" || t == "}") && !open.empty()) {
                partner[static_cast<size_t>(open.back())] = i;
                open.pop_back();
            }
        }
    }

    std::string_view At(int32_t i) const {
        return i >= 0 && i < size ? words[static_cast<size_t>(i)] : std::string_view();
    }
    // Past a bracketed group; an unclosed one runs to the end.
    int32_t After(int32_t open) const {
        const int32_t close = partner[static_cast<size_t>(open)];
        return close < 0 ? size : close + 1;
    }
    int32_t SkipQualifiers(int32_t i) const {
        while (i < size && Has(kQualifiers, At(i))) ++i;
        return i;
    }
    // A name that two scopes declare as different types is one we cannot
    // tell apart: it moves nothing.
    static void Merge(std::unordered_map<std::string, TypeNature>& table, std::string_view name, TypeNature nature) {
        const auto [entry, added] = table.emplace(std::string(name), nature);
        if (!added && entry->second != nature) entry->second = TypeNature::WithEffects;
    }
    void Record(std::string_view name, TypeNature nature) const {
        if (learner != nullptr && IsIdentifier(name)) Merge(learner->names_, name, nature);
    }

    // The base type of a declaration from i: its nature (nothing when not
    // understood) and where the declarators begin.
    std::pair<std::optional<TypeNature>, int32_t> Base(int32_t i, bool inspectBody) const {
        i = SkipQualifiers(i);
        const std::string_view first = At(i);
        if (IsTagWord(first)) return Tagged(i, inspectBody);
        if (BuiltinNature(first)) {
            TypeNature nature = *BuiltinNature(first);
            while (i < size && (BuiltinNature(At(i)) || Has(kQualifiers, At(i)))) {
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
    int32_t ScanEnd(int32_t i) const { return std::min(size, i + kLongestScan); }

    int32_t AfterTemplateArguments(int32_t i) const {
        int depth = 0;
        for (const int32_t end = ScanEnd(i); i < end; ++i) {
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
            for (const int32_t end = ScanEnd(i); i < end && At(i) != "{" && At(i) != ";";) ++i;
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
        if (firstDefinition) learner->tags_[key] = nature;
        else Merge(learner->tags_, tag, nature);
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
        while (i < size && At(i) != ";") {
            bool pointer = false;
            bool function = false;
            bool array = false;
            std::string_view name;
            for (; i < size && At(i) != "," && At(i) != ";"; ++i) {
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

    const std::vector<std::string_view>& words;
    const TypeKnowledge& known;
    TypeKnowledge* learner;
    int32_t size;
    std::vector<int32_t> partner;
};

TypeKnowledge::TypeKnowledge(const std::vector<std::string_view>& words, Names macros, bool cplusplus)
    : macros_(std::move(macros)), cplusplus_(cplusplus) {
    Learn(words);
}

// Every text's macros count before any text is read: a header's macro is
// never a type in the file either.
TypeKnowledge::TypeKnowledge(const std::vector<const CodeText*>& texts, bool cplusplus) : cplusplus_(cplusplus) {
    for (const CodeText* text : texts) macros_.insert(text->macros.begin(), text->macros.end());
    for (const CodeText* text : texts) Learn(text->words);
}

void TypeKnowledge::Learn(const std::vector<std::string_view>& words) {
    const Reading reading(words, *this, this);
    for (int32_t i = 0; i < reading.size; ++i) {
        const std::string_view w = reading.At(i);
        if (w == "typedef") i = reading.Typedef(i + 1);
        else if (w == "using") reading.Using(i);
        else if (IsTagWord(w) && !(w != "enum" && reading.At(i - 1) == "enum")) reading.Tagged(i, true);
    }
}

std::optional<TypeNature> TypeKnowledge::NatureOfName(std::string_view name) const {
    if (macros_.count(name) != 0) return std::nullopt;
    const std::string key(name);
    const auto named = names_.find(key);
    // In C++ a tag names its type by itself; in C it needs its keyword.
    const auto tagged = cplusplus_ ? tags_.find(key) : tags_.end();
    if (named != names_.end() && tagged != tags_.end() && named->second != tagged->second)
        return TypeNature::WithEffects;
    if (named != names_.end()) return named->second;
    if (tagged != tags_.end()) return tagged->second;
    if (ArithmeticNames().count(name) != 0) return TypeNature::Arithmetic;
    if (Has(kStandardObjects, name)) return TypeNature::EffectFree;
    if (usesStd_ && Has(kQuietLibraryClasses, name)) return TypeNature::EffectFree;
    return std::nullopt;
}

std::optional<TypeNature> TypeKnowledge::NatureOfTag(std::string_view tag) const {
    if (const auto found = tags_.find(std::string(tag)); found != tags_.end()) return found->second;
    return std::nullopt;
}

std::optional<TypeNature> TypeKnowledge::NatureOfType(const std::vector<std::string_view>& words) const {
    const Reading reading(words, *this, nullptr);
    const auto [nature, next] = reading.Base(0, false);
    if (next != reading.size) return std::nullopt;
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
    if (cplusplus_ || macros_.count(word) != 0) return TypeNature::WithEffects;
    return TypeNature::EffectFree;
}

std::vector<std::string_view> CodeWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0) {
            ++i;
            continue;
        }
        if (IsWordByte(c)) {
            while (i + length < text.size() && IsWordByte(static_cast<unsigned char>(text[i + length]))) ++length;
        } else if (c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            length = 2;
        }
        words.push_back(text.substr(i, length));
        i += length;
    }
    return words;
}

}  // namespace tessel::safety
