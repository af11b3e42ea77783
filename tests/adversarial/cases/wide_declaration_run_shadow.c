/*
 * Hides the outer g and x in a block; z reads the inner x, 3.
 */
#include <stdio.h>
int g = 10;
int main(void)
{
    int x = 5;
    {
        int g = 1;
        int y = 2;
        int x = 3;
        int z = x;
        printf("%d %d %d %d\n", g, y, x, z);
    }
    printf("%d %d\n", g, x);
    return 0;
}
