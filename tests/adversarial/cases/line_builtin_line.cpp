/*
 * Evaluates a default argument at the call, giving the caller's line.
 */
#include <cstdio>
static int where(int line = __builtin_LINE()) { return line; }
int main()
{ int a; int b; a = 1; b = 2;
    std::printf("%d %d %d\n", a, b, where());
    return 0;
}
