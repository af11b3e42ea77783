// A branch that closes a namespace and opens another: after it, the
// functions stand in M, where twice is declared only by its definition, so
// four may not come before it; in the flat configuration they stand in N,
// where the prototype declares twice before them both.
#include <cstdio>

namespace N {
int twice(int v);
int base(int v) { return v + 1; }
#ifdef FLAT
#else
}
namespace M {
#endif
const int offset = 0;
int twice(int v) { return 2 * v + offset; }
int four(int v) { return twice(twice(v)); }
}

#ifndef FLAT
using M::four;
#else
using N::four;
#endif

int Count(int n) {
    int k = 0;
    while (k < n) k++;
    return k;
}

int main() {
    int x = Count(3);
    int y = four(x);
    if (x < y) x++;
    std::printf("%d %d %d\n", x, y, N::base(1));
    return 0;
}
