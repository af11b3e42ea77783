/*
 * Prints run-time array sizes: n = 4 gives 4 and 6.
 */
#include <stdio.h>
int main(void)
{
    int n;
    n = 4;
    {
        int m;
        char buf[n];
        char other[n + 2];
        m = 1;
        printf("%zu %zu %d\n", sizeof buf, sizeof other, m);
    }
    return 0;
}
