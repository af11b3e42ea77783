/*
 * m * k; and m & k; call operators that print and change total: 3, 0, 3, so their order shows.
 */
#include <cstdio>
struct Meter {
    int total = 0;
    Meter &operator*(int v) { total += v; std::printf("add %d\n", v); return *this; }
    Meter &operator&(int v) { total -= v; std::printf("sub %d\n", v); return *this; }
};
Meter m;
int k = 3;
int main()
{
    int a;
    int b;
    m * k;
    m & k;
    m * k;
    a = m.total;
    b = k;
    std::printf("%d %d\n", a, b);
    return 0;
}
