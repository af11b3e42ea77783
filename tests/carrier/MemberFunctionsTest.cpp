// Which member functions defined in a class body change places, and which
// stay: every row is a whole program, and every order that the wide
// carrier may write must build and behave as the source does.
#include <gtest/gtest.h>

#include <vector>

#include "support/ProgramForms.h"

namespace tessel::testing {
namespace {

// The expected numbers count members of the class alone, never main, which stands outside it.
// Unlike functions of a namespace, members need no prototypes: a body is compiled as if the class
// were complete, so sum may call twice and thrice from any place, and Calc gives 3! = 6 orders.
// Return types lack that freedom, which is why the decltype(unit()) row expects {}. Where a data
// member or an access specifier stands between functions, each side is a run of its own; in
// Counter every run has one function, so nothing moves. The unnamed namespace keeps this table
// apart from others called kPrograms.
const std::vector<ProgramCase> kPrograms = {
    {"bodies see the whole class: members that call each other move", true,
     "#include <cstdio>\n"
     "struct Calc {\n"
     "  int sum(int a) const {\n    return twice(a) + thrice(a);\n  }\n"
     "  int twice(int x) const {\n    return 2 * x;\n  }\n"
     "  int thrice(int x) const {\n    return 3 * x;\n  }\n"
     "};\n"
     "int main() { std::printf(\"%d\\n\", Calc().sum(2)); }\n",
     {6}},
    {"a macro that opens an access section keeps the members after it, also through another macro", true,
     "#include <cstdio>\n"
     "#define HIDDEN private:\n"
     "#define SECTION HIDDEN\n"
     "class Calc {\npublic:\n"
     "  int shown() const {\n    return 1;\n  }\n"
     "  SECTION\n"
     "  int hidden() const {\n    return 2;\n  }\n"
     "};\n"
     "int main() { std::printf(\"%d\\n\", Calc().shown()); }\n",
     {}},
    {"static members and a class template", true,
     "#include <cstdio>\n"
     "template <typename T>\nclass Box {\npublic:\n"
     "  static T zero() {\n    return T();\n  }\n"
     "  T get() const {\n    return value + zero();\n  }\n"
     "  T value = T();\n"
     "};\n"
     "int main() { std::printf(\"%d\\n\", Box<int>().get()); }\n",
     {2}},
    {"virtual functions keep the order of the virtual table", true,
     "#include <cstdio>\n"
     "struct Base {\n"
     "  virtual ~Base() {}\n"
     "  virtual int one() {\n    return 1;\n  }\n"
     "  virtual int two() {\n    return 2;\n  }\n"
     "};\n"
     "struct Derived : Base {\n"
     "  int one() override {\n    return 3;\n  }\n"
     "  int two() override {\n    return 4;\n  }\n"
     "};\n"
     "int main() { Derived d; Base& b = d; std::printf(\"%d\\n\", b.one() + b.two()); }\n",
     {}},
    {"a data member or an access specifier ends a run", true,
     "#include <cstdio>\n"
     "class Counter {\npublic:\n"
     "  int get() const {\n    return n;\n  }\n"
     "  int n = 1;\n"
     "  int twice() const {\n    return 2 * n;\n  }\n"
     "private:\n"
     "  int thrice() const {\n    return 3 * n;\n  }\n"
     "};\n"
     "int main() { Counter c; std::printf(\"%d %d\\n\", c.get(), c.twice()); }\n",
     {}},
    {"a return type that names a later member does not see the whole class", true,
     "#include <cstdio>\n"
     "struct Wide {\n"
     "  static long unit() {\n    return 1;\n  }\n"
     "  decltype(unit()) twice() const {\n    return 2 * unit();\n  }\n"
     "};\n"
     "int main() { std::printf(\"%ld\\n\", Wide().twice()); }\n",
     {}},
    {"the class's own name in a head is the class, whichever place its constructors hold", true,
     "#include <cstdio>\n"
     "class Point {\npublic:\n"
     "  explicit Point(int v) : v_(v) {\n  }\n"
     "  Point& grow() {\n    ++v_;\n    return *this;\n  }\n"
     "  Point twice() const {\n    return Point(2 * v_);\n  }\n"
     "  int get() const {\n    return v_;\n  }\n"
     "private:\n  int v_;\n"
     "};\n"
     "int main() { Point p(3); std::printf(\"%d\\n\", p.grow().twice().get()); }\n",
     {24}},
    {"a head that names the class through a macro keeps the constructors' place", true,
     "#include <cstdio>\n"
     "#define SELF Cell\n"
     "struct Cell {\n"
     "  explicit Cell(int v) : v(v) {\n  }\n"
     "  SELF& self() {\n    return *this;\n  }\n"
     "  int get() const {\n    return v;\n  }\n"
     "  int twice() const {\n    return 2 * v;\n  }\n"
     "  int v;\n"
     "};\n"
     "int main() { Cell c(4); std::printf(\"%d %d\\n\", c.self().get(), c.twice()); }\n",
     {2}},
    {"a deduced return type is usable only after its definition", true,
     "#include <cstdio>\n"
     "struct Deduced {\n"
     "  auto one() const {\n    return 1;\n  }\n"
     "  int two() const {\n    return one() + one();\n  }\n"
     "};\n"
     "int main() { std::printf(\"%d\\n\", Deduced().two()); }\n",
     {}},
    {"a constexpr member is usable in a constant only after its definition", true,
     "#include <array>\n#include <cstdio>\n"
     "struct Sized {\n"
     "  static constexpr int size() {\n    return 3;\n  }\n"
     "  int count() const {\n    std::array<int, size()> a{};\n    return static_cast<int>(a.size());\n  }\n"
     "};\n"
     "int main() { std::printf(\"%d\\n\", Sized().count()); }\n",
     {}},
    {"overloads move, told apart by their heads; friends stay", true,
     "#include <cstdio>\n"
     "struct Mixed {\n"
     "  int f(int x) const {\n    return x;\n  }\n"
     "  int f(double x) const {\n    return static_cast<int>(x) + 10;\n  }\n"
     "  int g() const {\n    return f(1) + f(2.5);\n  }\n"
     "  int h() const {\n    return 5;\n  }\n"
     "  friend int peek(const Mixed& m) {\n    return m.h();\n  }\n"
     "};\n"
     "int main() { Mixed m; std::printf(\"%d %d\\n\", m.g(), peek(m)); }\n",
     {24}},
    {"a member template and an overload of its name stay", true,
     "#include <cstdio>\n"
     "struct Pick {\n"
     "  template <typename T> int of(T) const {\n    return 1;\n  }\n"
     "  int of(int) const {\n    return 2;\n  }\n"
     "  int three() const {\n    return 3;\n  }\n"
     "  int four() const {\n    return 4;\n  }\n"
     "};\n"
     "int main() { Pick p; std::printf(\"%d %d %d %d\\n\", p.of(1.0), p.of(1), p.three(), p.four()); }\n",
     {2}},
    {"__LINE__ through a macro keeps its member", true,
     "#include <cstdio>\n"
     "#define HERE __LINE__\n"
     "struct Lines {\n"
     "  int where() const {\n    return HERE;\n  }\n"
     "  int one() const {\n    return 1;\n  }\n"
     "};\n"
     "int main() { std::printf(\"%d %d\\n\", Lines().where(), Lines().one()); }\n",
     {}},
};

// A wrong move shows up either in the build or in the output. If shown() landed behind SECTION it
// would become private, and the call from main would no longer compile. In Lines a shifted where()
// would print another number. Point moves its constructor along with grow, twice and get, 4! = 24
// orders, and prints 8 from 3 in each of them; Cell spells its own name through a macro in one
// head, so the constructor and self() stay and get and twice give 2.
TEST(MemberFunctions, EveryOrderOfARunBehavesAsTheSource) {
    // The programs include standard headers only, so there are no tree headers to pass. A row
    // depends on no other, and a new case can be added at any position.
    for (const ProgramCase& row : kPrograms) ExpectEveryOrderBehavesAlike(row);
}

// The bound is low because about half of the table cannot help: seven of the thirteen rows expect
// {}, which leaves no order to choose. The other six have one run each, of 2, 6 or 24 orders, and
// a run of 2 holds a single bit. When rows are removed or their runs shrink, this is the check
// that tells whether enough room is left for a message to make the trip.
TEST(MemberFunctions, RunsCarryAMessageThroughTheWholeWay) { EXPECT_GE(RoundTrips(kPrograms), 2); }

}  // namespace
}  // namespace tessel::testing
