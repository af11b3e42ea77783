/*
 * Increments ints as statements, as arguments and in a loop.
 */
#include <stdio.h>
int main(void)
{
    int i;
    int j;
    int k;
    i = 0;
    j = 0;
    k = 0;
    i++;
    ++j;
    k += 1;
    printf("%d %d %d %d\n", i++, ++j, k += 1, i);
    /* Adds 0, 1 and 2 to j and leaves i at 3. */
    for (i = 0; i < 3; i++)
        j += i;
    printf("%d %d\n", i, j);
    return 0;
}
