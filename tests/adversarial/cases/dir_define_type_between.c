/*
 * Declares count through a macro type defined midway among the locals.
 */
#include <stdio.h>
int main(void)
{
    int x;
    int y;
#define COUNT_T long
    COUNT_T count;
    int z;
    x = 1;
    y = 2;
    count = 3;
    z = 4;
    printf("%d %d %ld %d %zu\n", x, y, count, z, sizeof count);
    return 0;
}
