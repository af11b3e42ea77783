/*
 * x * y; multiplies two globals and drops the result; it declares no pointer.
 */
#include <stdio.h>
int x = 6;
int y = 7;
int main(void)
{
    int a;
    int b;
    x * y;
    a = 1;
    b = 2;
    printf("%d %d %d\n", a, b, x * y);
    return 0;
}
