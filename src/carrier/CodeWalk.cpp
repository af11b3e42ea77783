/*
 * Walks a file's tokens by recursive descent and reports its structure to an observer, while
 * keeping the kinds of the local names in scope. Run starts at the declaration level; where a
 * brace opens a function body the walk turns to statements, whose declarations, loop heads and
 * conditions add names to the scopes. Those names feed back: LocalKind answers the observer from
 * them, and MayDeclare uses them to tell an expression from a declaration. A control statement of
 * the wrong shape or too deep a nesting ends the walk, and Run returns false.
 */
#include "carrier/CodeWalk.h"

#include <algorithm>

#include "carrier/WordSet.h"

namespace tessel::carrier {

namespace {

using Words = WordSet;

// No word here is taken as a label or as a declared name. C and C++ words share the set, so a C
// variable called `new` is not entered as a local.
const Words kKeywords = {
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum",
    "extern", "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return",
    "short", "signed", "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void",
    "volatile", "while", "_Bool", "_Complex", "_Static_assert", "_Alignas", "_Alignof", "_Atomic",
    "_Generic", "_Noreturn", "_Thread_local", "bool", "true", "false", "nullptr", "class", "namespace",
    "template", "typename", "this", "new", "delete", "public", "private", "protected", "virtual",
    "friend", "operator", "using", "try", "catch", "throw", "explicit", "mutable", "constexpr",
    "consteval", "constinit", "decltype", "noexcept", "static_assert", "thread_local", "alignas",
    "alignof", "static_cast", "dynamic_cast", "const_cast", "reinterpret_cast", "typeid", "export",
    "co_await", "co_return", "co_yield", "concept", "requires", "char8_t", "char16_t", "char32_t",
    "wchar_t", "asm", "__asm__", "__attribute__", "__restrict", "__inline__", "__extension__", "typeof",
    "__typeof__", "and", "or", "not", "xor", "bitand", "bitor", "compl", "and_eq", "or_eq", "xor_eq",
    "not_eq"};

// The words besides the type that a declaration of a built-in type may hold.
const Words kQualifiers = {"const", "volatile", "static", "register"};

// Statements that begin with these declare nothing.
const Words kExpressionStarts = {
    "return",   "break",       "continue",    "goto",       "throw",      "delete",
    "sizeof",   "this",        "new",         "true",       "false",      "nullptr",
    "static_assert", "_Static_assert", "co_return", "co_yield", "co_await", "typeid",
    "static_cast", "dynamic_cast", "const_cast", "reinterpret_cast", "alignof", "asm", "__asm__"};

// What may stand between a parameter list and the body of a function.
const Words kFunctionQualifiers = {"const", "volatile", "noexcept", "override", "final", "mutable", "&", "&&"};

// A declarator's name is followed by one of these signs, or ends the statement.
bool MayFollowDeclarator(std::string_view t) {
    // Signs of two bytes fail on the size, so in `x == 1` the name x is not taken for a
    // declarator.
    return t.size() == 1 && std::string_view("=;,([{)]:").find(t[0]) != std::string_view::npos;
}

// A block is reported as a level of declarations only if one of these stands between its element's
// start and its brace. Plain `enum E {` and `int a[] = {` have none, so their insides are walked
// but not reported.
const Words kHostingWords = {"class", "struct", "union", "namespace", "extern"};

// Bounds the native stack on deeply nested input: the 200th level still passes, the 201st fails
// the walk. `if (x) {` uses two levels, one for the if and one for the block it controls.
constexpr int kMaxDepth = 200;

bool Has(const Words& words, std::string_view word) { return words.Contains(word); }

bool IsOpener(std::string_view t) { return t == "(" || t == "[" || t == "{"; }
bool IsCloser(std::string_view t) { return t == ")" || t == "]" || t == "}"; }

}  // namespace

bool IsKeyword(std::string_view word) { return Has(kKeywords, word); }

// Drops every name declared since the matching mark, so what those names hid is found again. There
// must be an open scope: back() on an empty list is undefined.
void Scopes::Pop() {
    names_.resize(marks_.back());
    marks_.pop_back();
}

std::optional<NameKind> Scopes::Find(std::string_view name) const {
    // Searches from the newest name back, so an inner declaration hides an outer one: with `int x`
    // outside and `bool x` inside, x is Truth until the inner scope is popped.
    for (auto it = names_.rbegin(); it != names_.rend(); ++it)
        if (it->first == name) return it->second;
    return std::nullopt;
}

bool Scopes::DeclaredInInnermost(std::string_view name) const {
    const size_t from = marks_.empty() ? 0 : marks_.back();
    return std::any_of(names_.begin() + static_cast<std::ptrdiff_t>(from), names_.end(),
                       [name](const auto& entry) { return entry.first == name; });
}

namespace {

// Counts one level of the walk's recursion while it lives.
class DepthGuard {
public:
    // Only ever clears ok, so one overrun fails the walk for good even though the destructor
    // brings the depth back down.
    DepthGuard(int& depth, bool& ok) : depth_(depth) {
        if (++depth_ > kMaxDepth) ok = false;
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

// The tokens' texts, handed to the type reading in order. What every
// configuration declares counts, even where the walk reads one.
class TokenWords final : public safety::WordSource {
public:
    explicit TokenWords(const Tokens& tokens)
        : tokens_(tokens), all_(tokens.everyBranch.empty() ? tokens.list : tokens.everyBranch) {}
    // Fills out with at most room words and moves on past them; once every token has been handed
    // over it returns 0.
    size_t Take(std::string_view* out, size_t room) override {
        const size_t count = std::min(room, all_.size() - next_);
        for (size_t k = 0; k < count; ++k) {
            const Token& token = all_[next_ + k];
            out[k] = std::string_view(tokens_.text.data() + token.begin, static_cast<size_t>(token.end - token.begin));
        }
        next_ += count;
        return count;
    }

private:
    const Tokens& tokens_;
    const std::vector<Token>& all_;
    size_t next_ = 0;
};

safety::TypeKnowledge KnowledgeOfTokens(const Tokens& tokens, const safety::HeaderTypes* headers) {
    TokenWords words(tokens);
    return safety::KnowledgeOf(words, tokens.text, tokens.directives, headers, true);
}

}  // namespace

// Any file may be C++: a structure counts as one that may have a constructor.
Walk::Walk(const Tokens& tokens, WalkObserver& observer, const safety::HeaderTypes* headers)
    : tokens_(tokens),
      observer_(observer),
      headers_(headers),
      types_(KnowledgeOfTokens(tokens, headers)) {}

bool Walk::Run() {
    // The walk jumps from bracket to bracket by Partner, so incomplete tokens are refused before
    // the observer hears anything. A later failure is different: the observer may already have
    // been told about part of the file when false comes back.
    if (!tokens_.complete) return false;
    DeclarationLevelWalk(0, tokens_.Size(), true);
    return ok_;
}

// Gives nothing for a name that is also a macro, since what the compiler sees there need not be
// the local. A local whose type could not be read comes back as Other, not as nothing.
std::optional<NameKind> Walk::LocalKind(int32_t i) const {
    const std::string_view name = tokens_.Text(i);
    if (tokens_.Kind(i) != TokenKind::Identifier || tokens_.macros.count(name) != 0) return std::nullopt;
    return scopes_.Find(name);
}

// Cuts the range into elements of first token, last token and function name (-1 for none). In `int
// f(int a) { } int x;` the brace is token 6 and the parameter list opens at 2, so f gives {0, 7,
// 1} and x gives {8, 10, -1}.
void Walk::DeclarationLevelWalk(int32_t begin, int32_t end, bool hostsItems) {
    DepthGuard guard(depth_, ok_);
    std::vector<Element> elements;
    int32_t start = begin;
    HostingScan hosting;
    int32_t i = begin;
    while (i < end && ok_) {
        const std::string_view t = tokens_.Text(i);
        if (t == ";") {
            elements.push_back({start, i, -1});
            start = ++i;
        } else if (t == "(" || t == "[") {
            // Parentheses and brackets are jumped over whole, so a semicolon or brace inside them
            // cannot end an element.
            i = tokens_.Partner(i) + 1;
        } else if (t == "{") {
            const int32_t close = tokens_.Partner(i);
            if (const auto params = FunctionParameters(i)) {
                FunctionBody(*params, i);
                const int32_t name = *params - 1;
                // A name that is the element's first token has no type before it, as in `Name(a)
                // {`, and the element is then recorded without a name.
                const bool named = name > start && tokens_.Kind(name) == TokenKind::Identifier &&
                                   !IsKeyword(tokens_.Text(name));
                elements.push_back({start, close, named ? name : -1});
                start = close + 1;
            } else {
                // The start stays where it was, because such a block does not end its element:
                // `struct S { int a; };` runs from struct to the semicolon after the brace.
                DeclarationLevelWalk(i + 1, close, HostsItems(hosting, start, i));
            }
            i = close + 1;
        } else if ((t == "public" || t == "private" || t == "protected") && tokens_.Is(i + 1, ":")) {
            elements.push_back({start, i + 1, -1});
            start = i += 2;
        } else {
            ++i;
        }
    }
    if (start < end) elements.push_back({start, end - 1, -1});
    // Comes after the nested walks, so inner levels are reported before the level that holds them.
    if (hostsItems && ok_) observer_.DeclarationLevel(*this, elements);
}

// An initializer of many braces is one element: the scan for its braces goes
// on from where the one before stopped, so that it stays linear.
bool Walk::HostsItems(HostingScan& scan, int32_t first, int32_t brace) const {
    if (scan.first != first) scan = HostingScan{first, first, false};
    for (; scan.scanned < brace && !scan.found; ++scan.scanned)
        scan.found = Has(kHostingWords, tokens_.Text(scan.scanned));
    return scan.found;
}

// The "(" of the parameter list when the brace opens a function body: after
// ")", its qualifiers, or a constructor's member initializers.
std::optional<int32_t> Walk::FunctionParameters(int32_t brace) const {
    // Steps back over trailing qualifiers, including `noexcept(...)` and `throw(...)`, until a ")"
    // must be in hand.
    int32_t j = brace - 1;
    while (j >= 0) {
        if (Has(kFunctionQualifiers, tokens_.Text(j))) {
            --j;
        } else if (tokens_.Is(j, ")") && (tokens_.Is(tokens_.Partner(j) - 1, "noexcept") ||
                                          tokens_.Is(tokens_.Partner(j) - 1, "throw"))) {
            j = tokens_.Partner(j) - 2;
        } else {
            break;
        }
    }
    if (!tokens_.Is(j, ")")) return std::nullopt;
    // Follows member initializers back to the colon. For `S(int a) : x(1), y(2) {` it goes from
    // y(2) over the comma to x(1), meets ":" after a ")", and moves j to the end of `(int a)`. For
    // a plain `int f(int a) {` no separator matches and j stays.
    for (int32_t k = j;;) {
        const int32_t open = tokens_.Partner(k);
        const int32_t separator = open - 2;
        if (open < 2 || tokens_.Kind(open - 1) != TokenKind::Identifier) break;
        if (tokens_.Is(separator, ",") && (tokens_.Is(separator - 1, ")") || tokens_.Is(separator - 1, "}"))) {
            k = separator - 1;
        } else {
            if (tokens_.Is(separator, ":") && tokens_.Is(separator - 1, ")")) j = separator - 1;
            break;
        }
    }
    return tokens_.Partner(j);
}

void Walk::FunctionBody(int32_t params, int32_t brace) {
    DepthGuard guard(depth_, ok_);
    // The parameters and the body's outermost block are one scope.
    scopes_.Push();
    // Declared before BlockBegin, so the observer can already ask for the kind of a parameter when
    // the body opens.
    Parameters(params);
    observer_.BlockBegin(*this);
    Statements(brace + 1, tokens_.Partner(brace));
    observer_.BlockEnd(*this);
    scopes_.Pop();
}

void Walk::Parameters(int32_t open) {
    const int32_t close = tokens_.Partner(open);
    int32_t first = open + 1;
    // Runs up to and including the closing ")", which ends the last parameter as a comma ends the
    // others. Nested brackets are skipped, so the comma in `void (*f)(int, int)` splits nothing.
    for (int32_t i = first; i <= close; ++i) {
        if (tokens_.Is(i, ";")) return;  // not a parameter list after all
        if (IsOpener(tokens_.Text(i))) {
            i = tokens_.Partner(i);
        } else if (i == close || tokens_.Is(i, ",")) {
            const auto builtin = ReadBuiltin(first, i);
            // In `(int a, T b)` a becomes Number, while b, whose type is not a built-in one,
            // becomes Other and still hides any outer b.
            if (builtin && builtin->declarators.size() == 1) DeclareAll(*builtin);
            else ShadowAll(first, i);
            first = i + 1;
        }
    }
}

void Walk::Statements(int32_t begin, int32_t end) {
    int32_t i = begin;
    while (i < end && ok_) i = Statement(i, end);
}

// Returns the index just past the statement. On failure it returns end, which also stops the loop
// in Statements.
int32_t Walk::Statement(int32_t i, int32_t end) {
    DepthGuard guard(depth_, ok_);
    if (!ok_) return end;
    const std::string_view t = tokens_.Text(i);
    if (t == "{") {
        observer_.CompoundStatement(*this);
        return Block(i);
    }
    if (tokens_.Kind(i) == TokenKind::Identifier) {
        if (const int32_t next = Keyworded(i, end); next >= 0) return next;
        if (!IsKeyword(t) && tokens_.Is(i + 1, ":")) {
            observer_.CompoundStatement(*this);  // a label
            return i + 2;
        }
    }
    return SimpleStatementAt(i, end);
}

int32_t Walk::Block(int32_t open) {
    scopes_.Push();
    observer_.BlockBegin(*this);
    Statements(open + 1, tokens_.Partner(open));
    // Told before the scope is popped, so the block's own names can still be looked up.
    observer_.BlockEnd(*this);
    scopes_.Pop();
    return tokens_.Partner(open) + 1;
}

// A controlled statement is a scope and a block of its own, even without braces.
int32_t Walk::ControlledStatement(int32_t i, int32_t end) {
    // A head with nothing after it, as in `{ if (x) }`, fails the walk.
    if (i >= end) {
        Fail();
        return end;
    }
    scopes_.Push();
    // A braced body is therefore reported as two nested blocks: this one, then the one that Block
    // opens for the braces.
    observer_.BlockBegin(*this);
    const int32_t next = Statement(i, end);
    observer_.BlockEnd(*this);
    scopes_.Pop();
    return next;
}

std::optional<int32_t> Walk::Parenthesized(int32_t i) {
    if (tokens_.Is(i, "(")) return tokens_.Partner(i);
    Fail();
    return std::nullopt;
}

// A statement that a keyword opens; -1 when the word opens none.
int32_t Walk::Keyworded(int32_t i, int32_t end) {
    const std::string_view t = tokens_.Text(i);
    if (t == "if" || t == "while" || t == "switch") {
        const int32_t open = i + (tokens_.Is(i + 1, "constexpr") ? 2 : 1);
        const auto close = Parenthesized(open);
        if (!close) return end;
        observer_.CompoundStatement(*this);
        // Reported before the condition's own declarations are entered, so the observer sees only
        // the names from outside it.
        observer_.Condition(*this, t == "if" ? ConditionKind::If : t == "while" ? ConditionKind::While
                                                                                : ConditionKind::Switch,
                            open, *close);
        // This scope spans both branches, since a variable declared in the condition is visible in
        // the else as well.
        scopes_.Push();
        ConditionDeclarations(open + 1, *close);
        int32_t next = ControlledStatement(*close + 1, end);
        // In `if (a) if (b) x; else y;` the inner if has already consumed the else by the time the
        // outer one looks, so the else goes with the nearest if.
        if (t == "if" && tokens_.Is(next, "else")) next = ControlledStatement(next + 1, end);
        scopes_.Pop();
        return next;
    }
    if (t == "for") return ForStatement(i, end);
    if (t == "do") {
        observer_.CompoundStatement(*this);
        // The body's scope is closed again before the condition is reported, so names declared in
        // the body are not visible there, as the language has it.
        const int32_t tail = ControlledStatement(i + 1, end);
        if (!tokens_.Is(tail, "while")) return Fail(), end;
        const auto close = Parenthesized(tail + 1);
        if (!close || !tokens_.Is(*close + 1, ";")) return Fail(), end;
        observer_.Condition(*this, ConditionKind::DoWhile, tail + 1, *close);
        return *close + 2;
    }
    if (t == "try") return TryStatement(i, end);
    if (t == "case" || t == "default") {
        observer_.CompoundStatement(*this);
        // Only the label is consumed; the statement after it is read by the next call.
        int32_t j = i + 1;
        while (j < end && !tokens_.Is(j, ":")) j = IsOpener(tokens_.Text(j)) ? tokens_.Partner(j) + 1 : j + 1;
        return std::min(j + 1, end);
    }
    if (t == "else") return Fail(), end;
    return -1;
}

int32_t Walk::ForStatement(int32_t i, int32_t end) {
    const auto close = Parenthesized(i + 1);
    if (!close) return end;
    observer_.CompoundStatement(*this);
    const int32_t open = i + 1;
    // Only semicolons directly in the head count, not those in nested brackets, such as a lambda's
    // body. Exactly two make a classic loop.
    std::vector<int32_t> semicolons;
    for (int32_t j = open + 1; j < *close; ++j) {
        if (IsOpener(tokens_.Text(j))) j = tokens_.Partner(j);
        else if (tokens_.Is(j, ";")) semicolons.push_back(j);
    }
    scopes_.Push();
    if (semicolons.size() == 2) {
        // Declared before ForHead is reported, so in `for (int i = 0; i < n; ++i)` the observer
        // finds i to be a Number.
        Declare(open + 1, semicolons[0], ReadBuiltin(open + 1, semicolons[0]));
        observer_.ForHead(*this, open, semicolons[0], semicolons[1], *close);
    } else {
        ShadowAll(open + 1, *close);  // a range, whose variable may be of any type
    }
    const int32_t next = ControlledStatement(*close + 1, end);
    scopes_.Pop();
    return next;
}

int32_t Walk::TryStatement(int32_t i, int32_t end) {
    observer_.CompoundStatement(*this);
    if (!tokens_.Is(i + 1, "{")) return Fail(), end;
    int32_t next = Block(i + 1);
    while (tokens_.Is(next, "catch") && ok_) {
        const auto close = Parenthesized(next + 1);
        if (!close || !tokens_.Is(*close + 1, "{")) return Fail(), end;
        scopes_.Push();
        // The caught name is entered as Other in a scope around the handler's block, so it hides
        // an outer local only within that handler.
        ShadowAll(next + 2, *close);
        next = Block(*close + 1);
        scopes_.Pop();
    }
    return next;
}

// "if (init; condition)" and a condition that declares its variable.
void Walk::ConditionDeclarations(int32_t first, int32_t end) {
    // Without a "=" or a brace the condition declares nothing: `while (a * b)` is a product, not a
    // pointer b to a type a, and its names must keep their kinds.
    bool initializes = false;
    for (int32_t j = first; j < end; ++j) {
        if (IsOpener(tokens_.Text(j))) {
            initializes = initializes || tokens_.Is(j, "{");
            j = tokens_.Partner(j);
        } else if (tokens_.Is(j, ";")) {
            Declare(first, j, ReadBuiltin(first, j));
            first = j + 1;
        } else if (tokens_.Is(j, "=")) {
            initializes = true;
        }
    }
    if (initializes) Declare(first, end, ReadBuiltin(first, end));
}

int32_t Walk::SimpleStatementAt(int32_t first, int32_t end) {
    int32_t j = first;
    while (j < end && !tokens_.Is(j, ";")) j = IsOpener(tokens_.Text(j)) ? tokens_.Partner(j) + 1 : j + 1;
    j = std::min(j, end);
    const auto builtin = ReadBuiltin(first, j);
    // Called before Declare, so a name that the statement declares is not yet in scope. The last
    // token passed is the semicolon, or the token before end where there is none.
    observer_.SimpleStatement(*this, first, j < end ? j : j - 1, builtin ? &*builtin : nullptr);
    Declare(first, j, builtin);
    return j < end ? j + 1 : j;
}

void Walk::Declare(int32_t first, int32_t end, const std::optional<BuiltinDeclaration>& builtin) {
    if (builtin) DeclareAll(*builtin);
    else if (MayDeclare(first, end)) ShadowAll(first, end);
}

void Walk::DeclareAll(const BuiltinDeclaration& declaration) {
    for (const Declarator& d : declaration.declarators) scopes_.Declare(tokens_.Text(d.name), d.kind);
}

// Whether a statement that is not a declaration of a built-in type may still
// declare names: everything but an expression that starts with a local or a
// sign, or a statement that a word of its own opens.
bool Walk::MayDeclare(int32_t first, int32_t end) const {
    if (first >= end) return false;
    const std::string_view t = tokens_.Text(first);
    if (tokens_.Kind(first) == TokenKind::Identifier) {
        const auto kind = scopes_.Find(t);
        // A local known to be a number, truth value or pointer cannot name a type, so the
        // statement is an expression. One of kind Other may be a type declared in the block, so `T
        // x;` must still go through.
        if (kind && *kind != NameKind::Other) return false;
        return !Has(kExpressionStarts, t);
    }
    return t == "::" || t == "[";
}

// A built-in arithmetic word, a standard integer typedef or one that the
// file declares; nothing for any other word.
std::optional<safety::TypeNature> Walk::ArithmeticNature(int32_t i) const {
    if (tokens_.Kind(i) != TokenKind::Identifier) return std::nullopt;
    const std::string_view word = tokens_.Text(i);
    auto nature = safety::BuiltinNature(word);
    if (!nature) nature = types_.NatureOfName(word);
    if (nature == safety::TypeNature::Arithmetic || nature == safety::TypeNature::Truth) return nature;
    return std::nullopt;
}

// Reads all of the statement or nothing. `int a = 1, *p, b[3]` gives a as Number with its
// initializer's range, p as Pointer and b as Other; any shape it does not know discards the whole
// result, and Declare falls back on shadowing.
std::optional<BuiltinDeclaration> Walk::ReadBuiltin(int32_t first, int32_t end) const {
    int32_t i = first;
    bool typed = false;
    NameKind base = NameKind::Number;
    for (; i < end; ++i) {
        const std::string_view word = tokens_.Text(i);
        const auto nature = ArithmeticNature(i);
        if (!nature && !Has(kQualifiers, word)) break;
        typed = typed || nature;
        if (nature == safety::TypeNature::Truth) base = NameKind::Truth;
        // A type word that is also a macro may expand to anything, so the kind cannot be relied
        // on.
        if (tokens_.macros.count(word) != 0) return std::nullopt;
    }
    if (!typed || i >= end) return std::nullopt;
    BuiltinDeclaration declaration;
    while (true) {
        Declarator d;
        int pointers = 0;
        while (tokens_.Is(i, "*")) {
            ++pointers;
            ++i;
            while (i < end && (Has(kQualifiers, tokens_.Text(i)) || tokens_.Is(i, "restrict") ||
                               tokens_.Is(i, "__restrict")))
                ++i;
        }
        if (tokens_.Is(i, "&") || tokens_.Is(i, "&&")) ++i;  // refers to an object of the same kind
        // A declarator such as `(*f)(int)` stops here, and ShadowAll then enters f as Other.
        if (i >= end || tokens_.Kind(i) != TokenKind::Identifier || IsKeyword(tokens_.Text(i)))
            return std::nullopt;
        d.name = i++;
        d.kind = pointers > 0 ? NameKind::Pointer : base;
        while (i < end && tokens_.Is(i, "[")) {
            d.kind = NameKind::Other;
            i = tokens_.Partner(i) + 1;
        }
        if (i < end && tokens_.Is(i, "(")) {
            d.kind = NameKind::Other;  // a function, or a constructor's arguments
            i = tokens_.Partner(i) + 1;
        } else if (i < end && tokens_.Is(i, "{")) {
            i = tokens_.Partner(i) + 1;
        } else if (i < end && tokens_.Is(i, "=")) {
            // The range starts after the "=" and ends before the next comma outside brackets, so
            // `= g(1, 2), c` keeps g's arguments together.
            d.initBegin = ++i;
            while (i < end && !tokens_.Is(i, ",")) i = IsOpener(tokens_.Text(i)) ? tokens_.Partner(i) + 1 : i + 1;
            d.initEnd = i;
        }
        declaration.declarators.push_back(d);
        if (i >= end) return declaration;
        // Whatever else follows a declarator, such as a bit-field's colon, makes the statement
        // unreadable.
        if (!tokens_.Is(i, ",")) return std::nullopt;
        ++i;
    }
}

// Every name that the statement may declare becomes an unknown local of the
// innermost scope, so that it hides any local of an enclosing one.
void Walk::ShadowAll(int32_t first, int32_t end) {
    // Errs towards hiding: a name entered needlessly is only unknown until its scope is popped,
    // while a missed one would be taken for the outer local. In `T a = b + c, d` it enters a and
    // d, and b and c keep their kinds.
    for (int32_t i = first; i < end; ++i) {
        const std::string_view t = tokens_.Text(i);
        if (t == "=") {
            // An initializer ends at a comma, a closer or, inside a braced
            // part of the statement, at its semicolon: so each assignment
            // there shadows its name whatever their order.
            while (i + 1 < end && !tokens_.Is(i + 1, ",") && !tokens_.Is(i + 1, ";") && !IsCloser(tokens_.Text(i + 1)))
                i = IsOpener(tokens_.Text(i + 1)) ? tokens_.Partner(i + 1) : i + 1;
            continue;
        }
        const bool member = tokens_.Is(i - 1, ".") || tokens_.Is(i - 1, "->");
        if (t == "(" && i > 0 && tokens_.Kind(i - 1) == TokenKind::Identifier &&
            (tokens_.Is(i - 2, ".") || tokens_.Is(i - 2, "->"))) {
            i = tokens_.Partner(i);  // a member function's arguments
            continue;
        }
        if (tokens_.Kind(i) != TokenKind::Identifier || member) continue;
        // Passes over T in `T a`, since another word follows it. The last token of the range has
        // nothing to check and counts as a possible name.
        if (i + 1 < end && !MayFollowDeclarator(tokens_.Text(i + 1))) continue;
        if (IsKeyword(t)) continue;
        // A name that this scope already declared keeps its kind: after `int n;` a call `f(n);` in
        // the same block leaves n a Number.
        if (!scopes_.DeclaredInInnermost(t)) scopes_.Declare(t, NameKind::Other);
    }
}

}  // namespace tessel::carrier
