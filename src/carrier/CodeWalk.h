#pragma once
// The walk that every family of the wide carrier shares: it follows the
// declaration levels (file, namespace, class bodies) and the statements of
// every function body, and knows at each point which names are locals or
// parameters of a built-in type. A family sees the constructs through an
// observer, so a read and a write find the same choices in the same order.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "carrier/Tokens.h"
#include "safety/HeaderTypes.h"

namespace tessel::carrier {

// What a local or parameter is known to be. Only Number and Pointer names
// take part in arithmetic the compiler cannot overload.
enum class NameKind : uint8_t { Number, Truth, Pointer, Other };

class Scopes {
public:
    void Push() { marks_.push_back(names_.size()); }
    void Pop();
    void Declare(std::string_view name, NameKind kind) { names_.emplace_back(name, kind); }
    std::optional<NameKind> Find(std::string_view name) const;
    bool DeclaredInInnermost(std::string_view name) const;

private:
    std::vector<std::pair<std::string_view, NameKind>> names_;
    std::vector<size_t> marks_;
};

// One declarator of a declaration whose type is built in.
struct Declarator {
    int32_t name = 0;  // token index
    NameKind kind = NameKind::Other;
    int32_t initBegin = 0;  // the tokens after "=", empty without one
    int32_t initEnd = 0;
};

struct BuiltinDeclaration {
    std::vector<Declarator> declarators;
};

// An item of a declaration level: tokens first..last (included).
struct Element {
    int32_t first = 0;
    int32_t last = 0;
    int32_t name = -1;  // a function definition: its name's token; -1 otherwise
};

enum class ConditionKind { If, While, DoWhile, Switch };

class Walk;

class WalkObserver {
public:
    virtual ~WalkObserver() = default;
    virtual void BlockBegin(const Walk&) {}
    virtual void BlockEnd(const Walk&) {}
    // A statement that is not compound: tokens first..semicolon, the ";"
    // included when there is one; decl is set for a declaration of a built-in
    // type, seen before its names are declared.
    virtual void SimpleStatement(const Walk&, int32_t, int32_t, const BuiltinDeclaration*) {}
    virtual void CompoundStatement(const Walk&) {}
    // "for (init; condition; step)": the indices of "(", both ";" and ")".
    virtual void ForHead(const Walk&, int32_t, int32_t, int32_t, int32_t) {}
    // The parentheses of a condition.
    virtual void Condition(const Walk&, ConditionKind, int32_t, int32_t) {}
    // The items of a namespace, class or file level, in order.
    virtual void DeclarationLevel(const Walk&, const std::vector<Element>&) {}
};

class Walk {
public:
    // headers: the tree's, whose types the file may use; none outside a tree.
    Walk(const Tokens& tokens, WalkObserver& observer, const safety::HeaderTypes* headers = nullptr);

    // False when the text could not be followed; the observer may then have
    // seen part of it.
    bool Run();

    const Tokens& tokens() const { return tokens_; }
    const Scopes& scopes() const { return scopes_; }
    const safety::HeaderTypes* headers() const { return headers_; }
    // The kind of a local or parameter that the name at token i denotes here;
    // nothing for any other name and for a name the file #defines.
    std::optional<NameKind> LocalKind(int32_t i) const;

private:
    void DeclarationLevelWalk(int32_t begin, int32_t end, bool hostsItems);
    // Whether a word that opens a level of items stands in first..brace
    // (brace excluded), scanned once for all the braces of one element.
    struct HostingScan {
        int32_t first = -1;
        int32_t scanned = -1;  // tokens first..scanned (excluded) are scanned
        bool found = false;
    };
    bool HostsItems(HostingScan& scan, int32_t first, int32_t brace) const;
    std::optional<int32_t> FunctionParameters(int32_t brace) const;
    void FunctionBody(int32_t params, int32_t brace);
    void Parameters(int32_t open);
    void Statements(int32_t begin, int32_t end);
    int32_t Statement(int32_t i, int32_t end);
    int32_t Block(int32_t open);
    int32_t ControlledStatement(int32_t i, int32_t end);
    std::optional<int32_t> Parenthesized(int32_t i);
    int32_t Keyworded(int32_t i, int32_t end);
    int32_t ForStatement(int32_t i, int32_t end);
    int32_t TryStatement(int32_t i, int32_t end);
    void ConditionDeclarations(int32_t first, int32_t end);
    int32_t SimpleStatementAt(int32_t first, int32_t end);
    void Declare(int32_t first, int32_t end, const std::optional<BuiltinDeclaration>& builtin);
    void DeclareAll(const BuiltinDeclaration& declaration);
    bool MayDeclare(int32_t first, int32_t end) const;
    std::optional<safety::TypeNature> ArithmeticNature(int32_t i) const;
    std::optional<BuiltinDeclaration> ReadBuiltin(int32_t first, int32_t end) const;
    void ShadowAll(int32_t first, int32_t end);
    void Fail() { ok_ = false; }

    const Tokens& tokens_;
    WalkObserver& observer_;
    const safety::HeaderTypes* headers_;
    const safety::TypeKnowledge types_;
    Scopes scopes_;
    bool ok_ = true;
    int depth_ = 0;
};

bool IsKeyword(std::string_view word);

}  // namespace tessel::carrier
