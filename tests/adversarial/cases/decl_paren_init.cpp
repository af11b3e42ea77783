/*
 * b is built from a, so a must come first: 2, then 10.
 */
#include <cstdio>
int main()
{
    int a(2);
    int b(a * 5);
    long c;
    long d;
    c = 1;
    d = 2;
    std::printf("%d %d %ld %ld\n", a, b, c, d);
    return 0;
}
