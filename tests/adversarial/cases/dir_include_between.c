/*
 * Includes stdbool.h inside main, just before the first use of bool.
 */
#include <stdio.h>
int main(void)
{
    int x;
    int y;
#include <stdbool.h>
    bool flag;
    int z;
    x = 1;
    y = 2;
    flag = true;
    z = 3;
    printf("%d %d %d %d\n", x, y, (int)flag, z);
    return 0;
}
