// The declaration-level families of the wide carrier (prototypes, #define
// lines, forward declarations, typedefs, using declarations): one row per case, what
// moves and what must not, with the radices found and the forms the source
// holds; every form of every row is written, found again and, where the row
// names a language, compiled as its source is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "carrier/WideCarrier.h"
#include "pipeline/TreeHeaders.h"
#include "support/RoundTripFixtures.h"
#include "support/TempDir.h"

namespace tessel::carrier {
namespace {

// A source with the choices ViewWide must find in it. The table is used twice: once to compare
// radices and found, once to write each combination of forms, view the copy again and, for a
// complete unit, compile it. A copy is viewed from its text alone, so it must lead to the same
// radices and the same canonical text as the source.
struct Case {
    const char* why;
    std::string source;
    std::vector<uint64_t> radices;
    // One form per radix, the rank of the source's order among the items sorted by name. For c, b,
    // a that is 2 * 2! + 1 * 1! = 5, the last of 6. The name counts, not the text: int b() before
    // void a(int n) is form 1 although int sorts before void.
    std::vector<uint64_t> found;
    const char* language;  // "c" or "c++": every form must compile; nullptr: not a whole unit
};

// A refused item need not empty the row: it may stay while its neighbours move. Under a licence
// comment b, a and d give {2} with form 0, because b keeps its place and a, d already stand in
// order. Where fewer than two movable items remain, as with two overloads, the radices are empty.
const std::vector<Case> kCases = {
    // Prototypes.
    {"two prototypes", "int b(int x);\nint a(void);\n", {2}, {1}, "c"},
    {"comments move with their prototypes", "int x;\n/* b */\nint b(int x);\n\n// a\nint a(void);\n", {2}, {1}, "c"},
    {"a tag declared before the run", "struct S;\nint c(struct S *s);\nint b(struct S *s);\nint a(void);\n", {6}, {5},
     "c"},
    {"a tag first named in a return type ends the run",
     "struct S *c(void);\nint b(struct S *s);\nint a(const struct S *s);\n", {2}, {1}, "c"},
    {"refused: a tag first named in the parameters", "int c(struct S *s);\nint b(struct S *s);\n", {}, {}, nullptr},
    {"parameters of types the file or the language names",
     "typedef int T;\nint b(T t, size_t n);\nint a(const char *s, ...);\n", {2}, {1}, nullptr},
    {"a macro of the file around the return type", "#define DECL(t) t\nDECL(int) b(int x);\nDECL(int) a(void);\n",
     {2}, {1}, "c"},
    {"member declarations", "class C {\npublic:\n  int b() const;\n  void a(int n);\n};\n", {2}, {1}, "c++"},
    {"refused: objects with constructor arguments", "struct Foo { Foo(int); };\nint x, y;\nFoo b(x);\nFoo a(y);\n",
     {}, {}, "c++"},
    {"refused: literal arguments", "Foo b(1);\nFoo a(2);\n", {}, {}, nullptr},
    {"members whose parameters are of types declared elsewhere",
     "#define API\nclass API C {\n  Node b(Node n, Hint &h);\n  void a(Other *o);\n};\n", {2}, {1}, nullptr},
    {"qualifiers after the parameters", "int b(Hint h) noexcept;\nint a(Other o) noexcept;\n", {2}, {1}, nullptr},
    {"template arguments in the return type and the parameters",
     "#include <map>\n#include <vector>\nstd::map<int, long> b(const std::vector<int> &v);\nstd::vector<char> a(void);\n", {2},
     {1}, "c++"},
    {"refused: an object with an annotation", "struct Foo { Foo(int); };\nint x, y;\nFoo b(x) __attribute__((unused));\n"
     "Foo a(y) __attribute__((unused));\n", {}, {}, nullptr},
    {"a class named after a macro", "#define API\nclass API Node;\nint b(Node *n);\nint a(Node &n);\n", {2}, {1}, "c++"},
    {"standard library parameters with their names",
     "#include <string>\nint b(const std::string &s);\nint a(std::string names[2]);\n", {2}, {1}, "c++"},
    {"refused: objects made from standard library objects",
     "#include <iostream>\nstruct Foo { Foo(std::ostream &); };\nFoo b(std::cout);\nFoo a(std::cerr);\n", {}, {},
     "c++"},
    {"refused: overloads", "int f(int);\nint f(long);\n", {}, {}, "c++"},
    {"refused: a default argument that names another", "int a(void);\nint c(int x = a());\nint b(void);\n", {}, {},
     "c++"},
    {"refused: virtual functions", "class C {\n  virtual int b();\n  virtual int a();\n};\n", {}, {}, "c++"},
    {"refused: deleted functions", "class C {\n  void b() = delete;\n  void a() = delete;\n};\n", {}, {}, "c++"},
    {"refused: a name the file defines as a macro", "#define b(x) x\nint b(int x);\nint a(void);\n", {}, {}, nullptr},
    {"refused: a directive between them", "int b(int x);\n#define Q 1\nint a(void);\n", {}, {}, "c"},
    {"refused: two on one line", "int b(int x); int a(void);\n", {}, {}, "c"},
    {"refused: the file's first comment", "/* licence */\nint b(int x);\nint a(void);\nint d(void);\n", {2}, {0}, "c"},
    {"refused: the file's first comment above #define lines", "// licence\n#define B 2\n#define A 1\n#define C 3\n", {2},
     {0}, "c"},
    {"refused: function pointers", "int (*b)(int);\nint (*a)(int);\n", {}, {}, "c"},
    {"refused: templates", "template <class T> void b(T);\ntemplate <class T> void a(T);\n", {}, {}, "c++"},
    {"refused: after a macro of the file that opens a namespace",
     "#define NS_BEGIN namespace n {\n#define NS_END }\n\nNS_BEGIN\nint b(int x);\nint a(void);\nNS_END\n", {2}, {0},
     "c++"},
    {"refused: after a macro that opens an access section",
     "#define SECTION private:\nclass C {\npublic:\n  SECTION\n  int g(int x);\n  int f(int y);\n};\n", {}, {}, "c++"},
    {"an export macro of the file without braces", "#define API\n\nAPI int b(int x);\nAPI int a(void);\n", {2}, {1},
     "c"},
    // #define lines.
    {"two #define lines", "#define B 2\n#define A 1\nint x = A + B;\n", {2}, {1}, "c"},
    {"function-like, with their comments", "int y;\n/* b */\n#define B(x) ((x) + 1)\n// a\n#define A 1\nint x = B(A);\n", {2},
     {1}, "c"},
    {"a line splice", "#define B \\\n  2\n#define A 1\nint x = A + B;\n", {2}, {1}, "c"},
    {"a guard's #define stays, the others move", "#ifndef G\n#define G\n#define B 2\n#define A 1\n#endif\n", {2}, {1},
     "c"},
    {"one run in each branch",
     "#ifdef X\n#define B 1\n#define A 1\n#else\n#define B 2\n#define A 2\n#endif\nint x = A + B;\n", {2, 2}, {1, 1},
     "c"},
    {"refused: code between them", "#define B 2\nint x;\n#define A 1\n", {}, {}, "c"},
    {"refused: another directive between them", "#define B 2\n#undef C\n#define A 1\n", {}, {}, "c"},
    {"refused: a name defined twice", "#define A 2\n#define A 2\n", {}, {}, "c"},
    {"refused: the last line without its line end", "#define B 2\n#define A 1", {}, {}, nullptr},
    // Forward declarations.
    {"forward declarations", "struct B;\nclass A;\n", {2}, {1}, "c++"},
    {"refused: a definition between them", "struct B;\nstruct C { int x; };\nstruct A;\n", {}, {}, "c"},
    {"refused: the same tag twice", "struct A;\nstruct A;\n", {}, {}, "c"},
    // Typedefs.
    {"typedefs", "typedef unsigned int B;\ntypedef struct S A;\n", {2}, {1}, "c"},
    {"member typedefs", "#include <vector>\nstruct C {\n  typedef std::vector<int> B;\n  typedef const C *A;\n};\n", {2},
     {1}, "c++"},
    {"refused: one names another", "typedef int B;\ntypedef B *A;\n", {}, {}, "c"},
    {"refused: function types", "typedef int (*B)(int);\ntypedef int (*A)(int);\n", {}, {}, "c"},
    {"refused: two names", "typedef int B, *C;\ntypedef int A;\ntypedef int D, E;\n", {}, {}, "c"},
    {"refused: a struct body", "typedef struct { int x; } B;\ntypedef int A;\n", {}, {}, "c"},
    // Using declarations.
    {"using declarations", "#include <string>\n#include <vector>\nusing std::vector;\nusing std::string;\n", {2}, {1},
     "c++"},
    {"aliases", "using Size = unsigned long;\nusing Count = int;\n", {2}, {1}, "c++"},
    {"refused: an alias that names another", "using B = int;\nusing A = B *;\n", {}, {}, "c++"},
    {"refused: a using directive", "namespace N { int s; }\nusing namespace N;\nusing N::s;\n", {}, {}, "c++"},
};

// Looks at the source as given and writes nothing; the row's language plays no part, so this runs
// without a compiler.
TEST(DeclarationFamilies, TakeWhatIsSafeAndRefuseTheRest) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        const WideView view = ViewWide(c.source);
        EXPECT_EQ(view.radices, c.radices);
        EXPECT_EQ(view.found, c.found);
    }
}

// Every combination of forms, in mixed-radix order.
std::vector<std::vector<uint64_t>> AllForms(const std::vector<uint64_t>& radices) {
    // The single empty prefix is the product of no radices. It makes a row without choices go
    // through the caller's loop once, with no forms, so refused sources are written and viewed
    // again too.
    std::vector<std::vector<uint64_t>> all{{}};
    for (const uint64_t radix : radices) {
        std::vector<std::vector<uint64_t>> longer;
        // For {2, 2} the list grows from [] to [0], [1] and then to [0, 0], [0, 1], [1, 0], [1,
        // 1]: the last radix varies fastest. Its length is the product of the radices, so the rows
        // need small ones.
        for (const auto& prefix : all)
            for (uint64_t form = 0; form < radix; ++form) {
                longer.push_back(prefix);
                longer.back().push_back(form);
            }
        // Done after both loops, since prefix refers into the list being replaced.
        all = std::move(longer);
    }
    return all;
}

// Runs the system compiler on the text through a shell and reports whether it exits with 0. The
// caller must rule out a null language, from which std::string cannot be built; any value but "c"
// is taken as C++. -fsyntax-only leaves no object file, and -Werror also fails a text that draws a
// warning.
bool Compiles(const testing::TempDir& dir, const char* language, const std::string& text) {
    const std::string path = dir.Write(std::string("unit.") + (std::string(language) == "c" ? "c" : "cpp"), text);
    const std::string compiler = std::string(language) == "c" ? "gcc -std=c11" : "g++ -std=c++17";
    // The quotes keep a path with blanks in one piece. The compiler's messages are dropped, so a
    // failure is explained by the text the caller prints.
    return std::system((compiler + " -fsyntax-only -Werror '" + path + "' 2>/dev/null").c_str()) == 0;
}

// For each combination of forms: write it from the canonical text, view the copy as a reader
// would, and compare. Equal canonical text from each copy is what lets a reader start from the
// same base whatever order was written.
TEST(DeclarationFamilies, EveryFormIsFoundAgainAndCompilesAsTheSource) {
    // Without the compilers the round trip is still checked and just the compile steps fall away.
    const bool compilers = testing::HaveCompilers();
    const testing::TempDir dir;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        const WideView view = ViewWide(c.source);
        // The null test must stand before the call, which builds a string from the pointer. A
        // source that doesn't compile is reported once below and its copies aren't compiled, so
        // one bad row does not bring a failure for each form.
        const bool compiles = compilers && c.language != nullptr && Compiles(dir, c.language, c.source);
        if (compilers && c.language != nullptr) {
            EXPECT_TRUE(compiles) << "the row's own source";
        }
        for (const auto& forms : AllForms(view.radices)) {
            const std::string copy = WriteWide(view, view.canonical, forms);
            const WideView again = ViewWide(copy);
            EXPECT_EQ(again.radices, view.radices) << copy;
            EXPECT_EQ(again.found, forms) << copy;
            EXPECT_EQ(again.canonical, view.canonical);
            if (compiles) {
                EXPECT_TRUE(Compiles(dir, c.language, copy)) << copy;
            }
        }
    }
}

TEST(DeclarationFamilies, LinesMoveWhole) {
    // Two runs in one file, each held in descending order, so {1, 1} is the source itself. The
    // #include keeps b's comment from being the file's first item, which would fix b in place.
    const std::string source = "#include <stddef.h>\n/* b */\nint b(int x);\n\n// a\nint a(void);\n#define B 2\n#define A 1\n";
    const WideView view = ViewWide(source);
    ASSERT_EQ(view.radices, (std::vector<uint64_t>{2, 2}));
    // The comments travel with their declarations, while the blank line stays between the first
    // and second place instead of following a.
    EXPECT_EQ(view.canonical, "#include <stddef.h>\n// a\nint a(void);\n\n/* b */\nint b(int x);\n#define A 1\n#define B 2\n");
    EXPECT_EQ(WriteWide(view, view.canonical, {1, 1}), source);
}

// A header the tool cannot see may define NS_BEGIN as "namespace n {": the
// prototype after it would leave the namespace (such a file cannot be in the
// compiled table). The same words defined without braces in the tree move.
TEST(DeclarationFamilies, APrototypeAfterAMacroThatMayOpenAScopeStays) {
    const std::string declarations = "NS_BEGIN\nint b(int x);\nint a(void);\nNS_END\n";
    // No headers are passed, so nothing tells what NS_BEGIN expands to, and the pair is refused.
    EXPECT_TRUE(ViewWide("#include \"unseen.h\"\n" + declarations).radices.empty());
    const testing::TempDir tree;
    const auto headers = ReadTreeHeaders(std::vector<std::string>{tree.Write("seen.h", "#define NS_BEGIN\n#define NS_END\n")});
    EXPECT_EQ(ViewWide("#include \"seen.h\"\n" + declarations, headers.get()).radices, (std::vector<uint64_t>{2}));
    // Each call gets the path of one header, so the definitions without braces in seen.h don't mix
    // with these.
    const auto opening = ReadTreeHeaders(std::vector<std::string>{tree.Write("open.h", "#define NS_BEGIN namespace n {\n#define NS_END }\n")});
    EXPECT_TRUE(ViewWide("#include \"open.h\"\n" + declarations, opening.get()).radices.empty());
}

}  // namespace
}  // namespace tessel::carrier
