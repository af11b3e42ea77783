/*
 * Overwrites earlier stores with later ones, so the final values are 5 4.
 */
#include <stdio.h>
int main(void)
{
    int a;
    int b;
    a = 1;
    b = 2;
    a = 3;
    b = 4;
    a = 5;
    printf("%d %d\n", a, b);
    return 0;
}
