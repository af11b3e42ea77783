/*
 * Prints 1 2 3 4 and the source line of the printf.
 */
#include <stdio.h>
int main(void)
{
    int a; int b; int c; int d;
    a = 1; b = 2; c = 3; d = 4;
    printf("%d %d %d %d %d\n", a, b, c, d, __LINE__);
    return 0;
}
