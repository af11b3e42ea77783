/*
 * Takes g's value after each addition, so this prints 1 11 11.
 */
#include <stdio.h>
int g;
#define BUMP(x) (g += (x))
int main(void)
{
    int a;
    int b;
    a = BUMP(1);
    b = BUMP(10);
    printf("%d %d %d\n", a, b, g);
    return 0;
}
