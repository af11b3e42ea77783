/*
 * b reads a and c reads b, so their order is fixed.
 */
#include <cstdio>
int main()
{
    int a{1};
    int b{a + 1};
    int c{b * 3};
    int d;
    d = 4;
    std::printf("%d %d %d %d\n", a, b, c, d);
    return 0;
}
