/*
 * m & k; is an expression, not a reference declaration: prints 8 14.
 */
#include <cstdio>
int main()
{
    int m = 12;
    int k = 10;
    int a;
    int b;
    m & k;
    a = m & k;
    b = m | k;
    std::printf("%d %d\n", a, b);
    return 0;
}
