/*
 * Calls a function with a persistent counter twice and prints 11 22.
 */
#include <stdio.h>
static int next(void)
{
    static int calls;
    int a;
    int b;
    a = ++calls;
    b = a * 10;
    return a + b;
}
int main(void)
{
    int x;
    int y;
    x = next();
    y = next();
    printf("%d %d\n", x, y);
    return 0;
}
