/*
 * Writes a through the reference r, so c reads 2, not 1.
 */
#include <cstdio>
int main()
{
    int a = 0;
    int &r = a;
    int b;
    int c;
    a = 1;
    r = 2;
    b = 3;
    c = a;
    std::printf("%d %d %d\n", a, b, c);
    return 0;
}
