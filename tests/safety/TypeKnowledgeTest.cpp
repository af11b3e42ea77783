#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "safety/HeaderTypes.h"

namespace tessel::safety {
namespace {

using Nature = std::optional<TypeNature>;

struct TypeCase {
    const char* why;
    std::string code;  // the file's code
    std::string type;  // the words of a declaration's type
    Nature expected;   // nothing: not known to be a type
};

TypeKnowledge KnowledgeOf(const std::string& code, bool cplusplus, Names macros = {}) {
    return TypeKnowledge(CodeWords(code), std::move(macros), cplusplus);
}

// The same code handed over word by word, as a file's reading takes it.
TypeKnowledge StreamedKnowledgeOf(const std::string& code, bool cplusplus) {
    TextWords words(code);
    return TypeKnowledge(words, {}, cplusplus);
}

Nature NatureIn(const TypeKnowledge& known, const std::string& type) { return known.NatureOfType(CodeWords(type)); }

// What a type is known to be, in a file that may be C++.
TEST(TypeKnowledge, TellsWhatATypeIsKnownToBe) {
    const std::vector<TypeCase> cases = {
        {"built-in words", "", "static const unsigned long int", TypeNature::Arithmetic},
        {"bool", "", "bool", TypeNature::Truth},
        {"a standard integer typedef", "", "uint_fast16_t", TypeNature::Arithmetic},
        {"a wide character", "", "char32_t", TypeNature::Arithmetic},
        {"a standard object", "", "FILE", TypeNature::EffectFree},
        {"a variable is no type", "int x;", "x", std::nullopt},
        {"an unknown name", "", "Logger", std::nullopt},
        {"a typedef of an integer", "typedef unsigned short u16;", "u16", TypeNature::Arithmetic},
        {"a typedef of a typedef", "typedef int32_t s32; typedef s32 id;", "id", TypeNature::Arithmetic},
        {"a typedef of a pointer", "typedef char *str;", "str", TypeNature::Pointer},
        {"a function pointer", "typedef int (*cmp)(const void *, const void *);", "cmp", TypeNature::Pointer},
        {"an array of integers", "typedef int row[4];", "row", TypeNature::EffectFree},
        {"a function type", "typedef int fn(int);", "fn", TypeNature::WithEffects},
        {"the second declarator", "typedef long l, *lp;", "lp", TypeNature::Pointer},
        {"a typedef of an unknown type", "typedef Widget W;", "W", TypeNature::WithEffects},
        {"an alias", "using count = unsigned;", "count", TypeNature::Arithmetic},
        {"a plain structure", "struct P { int x; int y = 0; char *name; };", "P", TypeNature::EffectFree},
        {"a plain structure with its keyword", "struct P { int x; };", "struct P", TypeNature::EffectFree},
        {"a constructor", "struct L { L() { puts(\"hi\"); } };", "L", TypeNature::WithEffects},
        {"a destructor", "class L { public: ~L(); };", "L", TypeNature::WithEffects},
        {"a virtual function", "class L { virtual void f(); };", "L", TypeNature::WithEffects},
        {"a base class", "struct D : B { int x; };", "D", TypeNature::WithEffects},
        {"a member of unknown type", "struct H { Logger l; };", "H", TypeNature::WithEffects},
        {"a member initialized by a call", "struct H { int n = next(); };", "H", TypeNature::WithEffects},
        {"member functions only", "struct M { int n; int get() const { return n; } };", "M", TypeNature::EffectFree},
        {"a library member", "struct Q { std::vector<int> v; std::string s; };", "Q", TypeNature::EffectFree},
        {"a pointer to an unknown type", "struct N { Node *next; };", "N", TypeNature::EffectFree},
        {"a declared but unseen class", "class Far;", "Far", TypeNature::WithEffects},
        {"an enumeration", "enum class Color { Red };", "Color", TypeNature::EffectFree},
        {"library classes need the namespace", "", "string", std::nullopt},
        {"library classes with it", "using namespace std;", "vector<int>", TypeNature::EffectFree},
        {"one library class taken in", "using std::string;", "string", TypeNature::EffectFree},
        {"a library class that constructs elements", "using namespace std;", "array<int,3>", std::nullopt},
        {"the file's own class first", "using namespace std; struct string { string(); };", "string",
         TypeNature::WithEffects},
        {"a forward declaration, then the body", "struct P; struct P { int x; };", "P", TypeNature::EffectFree},
        {"two scopes, two typedefs", "typedef struct { int v; } T; void f() { typedef int T; }", "T",
         TypeNature::WithEffects},
        {"two scopes, two bodies", "void f() { struct P { int x; }; } void g() { struct P { P(); }; }", "P",
         TypeNature::WithEffects},
        {"a typedef and a class of one name", "class C { C(); }; typedef int C;", "C", TypeNature::WithEffects},
        {"a qualified name", "", "ns::T", std::nullopt},
        {"more than a type", "", "int x", std::nullopt},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(NatureIn(KnowledgeOf(c.code, true), c.type), c.expected);
        EXPECT_EQ(NatureIn(StreamedKnowledgeOf(c.code, true), c.type), c.expected);
    }
}

// A reading word by word forgets the words it has passed: what it learns
// from a body or a typedef far into a long file, or from a body longer than
// what it keeps, is what a reading of every word learns.
TEST(TypeKnowledge, AStreamedReadingLearnsAsMuchFromALongFile) {
    std::string filler;
    for (int i = 0; i < 20000; ++i) filler += "int v" + std::to_string(i) + " = f(x[" + std::to_string(i) + "]);\n";
    const std::string code = filler + "struct Long { int a; " + filler + " Long(); };\n" + filler +
                             "typedef int (*handler)(int);\nstruct Quiet { int q; };\n" + filler +
                             "typedef struct { char c; } Unclosed; struct Open { int n; " + filler;
    for (const bool cplusplus : {true, false}) {
        SCOPED_TRACE(cplusplus ? "C++" : "C");
        const TypeKnowledge streamed = StreamedKnowledgeOf(code, cplusplus);
        const TypeKnowledge whole = KnowledgeOf(code, cplusplus);
        for (const char* type : {"struct Long", "handler", "struct Quiet", "Unclosed", "struct Open", "v1"})
            EXPECT_EQ(NatureIn(streamed, type), NatureIn(whole, type)) << type;
        EXPECT_EQ(NatureIn(streamed, "struct Long"),
                  cplusplus ? TypeNature::WithEffects : TypeNature::EffectFree);
        EXPECT_EQ(NatureIn(streamed, "handler"), TypeNature::Pointer);
        EXPECT_EQ(NatureIn(streamed, "Unclosed"), TypeNature::EffectFree);
    }
}

// In C a structure has no constructor, and a tag names no type without its
// keyword.
TEST(TypeKnowledge, InCStructuresAreQuietAndTagsNeedTheirKeyword) {
    const TypeKnowledge known = KnowledgeOf("struct node { Thing t; }; struct node *node;", false);
    EXPECT_EQ(NatureIn(known, "struct node"), TypeNature::EffectFree);
    EXPECT_EQ(NatureIn(known, "struct stat"), TypeNature::EffectFree);
    EXPECT_EQ(NatureIn(known, "node"), std::nullopt);
    EXPECT_EQ(NatureIn(KnowledgeOf("struct node { Thing t; };", true), "node"), TypeNature::WithEffects);
}

// What a macro stands for is not seen: it is never a type, not even a
// standard name.
TEST(TypeKnowledge, AMacroIsNeverAType) {
    const TypeKnowledge known = KnowledgeOf("typedef int T;", true, {"T", "size_t", "PCHAR"});
    for (const char* name : {"T", "size_t", "PCHAR"}) EXPECT_EQ(known.NatureOfName(name), std::nullopt) << name;
    EXPECT_EQ(known.NatureOfName("ptrdiff_t"), TypeNature::Arithmetic);
}

// "T a;" of a name declared nowhere: a C object, which has no constructor;
// in C++, or when T is a macro, it stays; a keyword makes a statement.
TEST(TypeKnowledge, AnUnseenTypeMovesOnlyInCAndNeverAsAMacro) {
    const TypeKnowledge c = KnowledgeOf("", false, {"PCHAR"});
    EXPECT_EQ(c.NatureOfUnseenType("yaml_event_t"), TypeNature::EffectFree);
    EXPECT_EQ(c.NatureOfUnseenType("PCHAR"), TypeNature::WithEffects);
    EXPECT_EQ(KnowledgeOf("", true).NatureOfUnseenType("yaml_event_t"), TypeNature::WithEffects);
    for (const char* word : {"goto", "return", "static", "case", "123", "*"})
        EXPECT_EQ(c.NatureOfUnseenType(word), std::nullopt) << word;
}

// A header's reading taken into a file's: its names and tags are known
// there, and a name the two disagree on moves nothing.
TEST(TypeKnowledge, WhatAnotherReadingLearntIsKnownOnceTakenIn) {
    const TypeKnowledge header =
        KnowledgeOf("typedef unsigned long word; struct Node { int v; }; typedef struct Opaque *handle; "
                    "typedef int shared; typedef int clash;",
                    true);
    TypeKnowledge file = KnowledgeOf("typedef char local; typedef int shared; typedef char *clash;", true);
    file.Absorb(header);
    const std::vector<std::pair<const char*, Nature>> cases = {
        {"word", TypeNature::Arithmetic},   {"Node", TypeNature::EffectFree},  {"handle", TypeNature::Pointer},
        {"local", TypeNature::Arithmetic},  {"shared", TypeNature::Arithmetic}, {"clash", TypeNature::WithEffects},
        {"Opaque", TypeNature::WithEffects}, {"Missing", std::nullopt},          {"wordy", std::nullopt},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(file.NatureOfName(name), expected) << name;
}

TEST(TypeKnowledge, MayMoveAllButTypesWithEffects) {
    for (const TypeNature nature :
         {TypeNature::Arithmetic, TypeNature::Truth, TypeNature::Pointer, TypeNature::EffectFree})
        EXPECT_TRUE(MayMove(nature));
    EXPECT_FALSE(MayMove(TypeNature::WithEffects));
}

TEST(DefinedNames, ReadsTheNameOfEveryDefine) {
    const std::string source = "#define A 1\n#  define  B(x) x\n#include <c>\n#defined C\n#undef D\n";
    const std::vector<int32_t> starts = {0, 12, 30, 43, 54};
    EXPECT_EQ(DefinedNames(source, starts), (Names{"A", "B"}));
}

TEST(CodeWords, CutsWordsAndSigns) {
    const std::vector<std::string_view> expected = {"std", "::", "map", "<", "a", ",", "b", ">", ">", "x", ";"};
    EXPECT_EQ(CodeWords("std::map<a, b>> x;\n"), expected);
}

// Text built to make a reading quadratic is read in time proportional to it:
// a million words of open template arguments and base lists.
TEST(TypeKnowledge, ReadsEveryWordOfHostileTextOnce) {
    std::string code;
    for (int i = 0; i < 100000; ++i) code += "using X = a < struct b : ";
    const TypeKnowledge known = KnowledgeOf(code, true);
    EXPECT_EQ(NatureIn(known, "unsigned"), TypeNature::Arithmetic);
    EXPECT_EQ(known.NatureOfName("X"), TypeNature::WithEffects);  // a type, of what we cannot see
}

// Text that no compiler accepts ends every reading without a fault.
TEST(TypeKnowledge, BrokenCodeIsReadWithoutAFault) {
    for (const char* code : {"typedef", "struct", "struct {", "typedef int (", "using x =", "enum class",
                             "struct S { S", "} } typedef struct { ( ; } T;", "class"}) {
        const TypeKnowledge known = KnowledgeOf(code, true);
        EXPECT_EQ(NatureIn(known, "int"), TypeNature::Arithmetic) << code;
    }
}

}  // namespace
}  // namespace tessel::safety
