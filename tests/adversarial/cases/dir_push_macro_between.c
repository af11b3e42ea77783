/*
 * Redefines V between push and pop, so it prints 1 2 1.
 */
#include <stdio.h>
#define V 1
int main(void)
{
    int a;
    int b;
    int c;
    a = V;
#pragma push_macro("V")
#undef V
#define V 2
    b = V;
#pragma pop_macro("V")
    c = V;
    printf("%d %d %d\n", a, b, c);
    return 0;
}
