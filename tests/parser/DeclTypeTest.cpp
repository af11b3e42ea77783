/*
 * Checks how ReadDeclType splits the start of a statement into a declaration's type and the text
 * after it. The caller hands over a lexeme already standing on the first word; the call replaces
 * the type string and may move the lexeme, from which the caller reads on. An empty type means
 * that no declaration was recognized, though the lexeme may have moved even then, as in the "?"
 * case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/MaskedTextTest.h"
#include "parser/TypeScanner.h"

namespace tessel {
namespace {

using DeclType = testing::MaskedTextTest;

struct TypeCase {
    std::string source;  // starts with the word handed over
    std::string type;
    std::string text;  // of the lexeme afterwards
    std::string rest;  // the text after the lexeme's position
    std::vector<std::string> traces;
};

TEST_F(DeclType, ReadsTypeWordsAndTemplatesAndWhereTheLexemeEnds) {
    // Blanks inside template arguments are dropped, as are parentheses, brackets and literals:
    // "T<int[4]>" gives "T<int>". Closers written "> >" end the type, while ">>" reads on to the
    // ";" and takes the name along. Before "*" or "&" a one-word type keeps a trailing blank, and
    // after two words the lexeme stays on the first, so "unsigned int *p;" leaves " int *p;".
    const std::vector<TypeCase> cases = {
        {"int x;", "int", "int", " x;", {}},
        {"static unsigned long x;", "static unsigned long", "long", " x;", {}},
        {"long long x = 1;", "long long", "long", " x = 1;", {}},
        {"int a[10];", "int", "int", " a[10];", {}},
        {"int f(int a)", "int", "int", " f(int a)", {}},
        {"int *p;", "int ", "int", " *p;", {}},
        {"int &r = x;", "int ", "int", " &r = x;", {}},
        {"unsigned int *p;", "unsigned int", "unsigned", " int *p;", {}},
        {"const char &c;", "const char", "const", " char &c;", {}},
        {"unsigned x", "unsigned", "unsigned", " x", {}},
        {"x = 1;", "", "x", " = 1;", {}},
        {"x;", "", "x", ";", {}},
        {"f(a);", "", "f", "(a);", {}},
        {"std::string s;", "", "std", "::string s;", {}},
        {"x", "", "x", "", {}},
        {"vector<int> v;", "vector<int>", ">", " v;", {}},
        {"map<string, vector<int> > m;", "map<string,vector<int>>", ">", " m;", {}},
        {"vector<vector<int>> v;", "vector<vector<int>>v", ";", "", {}},
        {"x<y;", "x<y", ";", "", {}},
        {"a<b ? c : d; z", "", ";", " z", {"exp: with ?"}},
        {"A<(1+2)> a;", "A<>", ">", " a;", {}},
        {"T<a, ' '> v;", "T<a,>", ">", " v;", {}},
        {"T<int[4]> v;", "T<int>", ">", " v;", {}},
        {"vector<int", "vector<int", "t", "", {}},
        {"static struct s { int a; } v;", "static", "struct", " s { int a; } v;",
         {"struct", "Struct s"}},
        {"static struct s v;", "static struct s", "s", " v;", {"struct"}},
        {"const enum e { a } x;", "const", "enum", " e { a } x;", {"enum"}},
        // A type word before "[]": the brackets end the type like any sign, so
        // the caller reads "int" as the name and rejects the array.
        {"static int[] a;", "static", "static", " int[] a;", {}},
    };
    for (const TypeCase& c : cases) {
        Load(c.source);
        Tlexemma lexeme = FirstLexeme();
        // A leftover value shows that the call overwrites the type even where the expected result
        // is empty.
        std::string type = "old";
        ReadDeclType(state, lexeme, type);
        EXPECT_EQ(type, c.type) << c.source;
        EXPECT_EQ(lexeme.text, c.text) << c.source;
        EXPECT_EQ(Rest(lexeme), c.rest) << c.source;
        // The whole list is compared, so a trace left over from an earlier case would fail this
        // one.
        EXPECT_EQ(state.TraceList, c.traces) << c.source;
    }
}

TEST_F(DeclType, ASignOrNothingBeginsNoDeclaration) {
    // All three starts share one text and position; only the lexeme's own text differs, and the
    // lexeme must come back unchanged.
    for (const Tlexemma& start : {Tlexemma{1, "("}, Tlexemma{1, ""}, Tlexemma{1, "*"}}) {
        Load("(int x;");
        Tlexemma lexeme = start;
        std::string type = "old";
        ReadDeclType(state, lexeme, type);
        EXPECT_EQ(type, "") << start.text;
        EXPECT_EQ(lexeme.text, start.text);
        EXPECT_EQ(lexeme.position, 1);
    }
}

TEST_F(DeclType, TheCallersNextWordIsTheDeclaredName) {
    Load("static unsigned long count = 0;");
    Tlexemma lexeme = FirstLexeme();
    std::string type;
    ReadDeclType(state, lexeme, type);
    // The lexeme was left on "long", the last type word, so one more read reaches the name.
    ReadWord(state.SourceText, lexeme);
    EXPECT_EQ(lexeme.text, "count");
}

}  // namespace
}  // namespace tessel
