/*
 * Prints integers written with digit separators next to a string of code-like text.
 */
#include <cstdio>
// Digit separators are not character literals.
static long big() { return 1'000'000; }
static const char *words = "g() { int u; int v; int w; u = 1; v = 2; w = 3; }";
int main()
{
    long x;
    long y;
    int z;
    x = big();
    y = 0x7f'ff;
    // Binary 10101010 is 170.
    z = 0b1010'1010;
    std::printf("%ld %ld %d %s '\n", x, y, z, words);
    return 0;
}
