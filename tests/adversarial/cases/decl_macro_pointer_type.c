/*
 * PCHAR is replaced as text, so p is a pointer but q a char.
 */
#include <stdio.h>
#define PCHAR char *
int main(void)
{
    PCHAR p, q;
    int n;
    int m;
    n = 1;
    m = 2;
    p = "p";
    q = 0;
    printf("%zu %zu %d %d %s %d\n", sizeof p, sizeof q, n, m, p, (int)q);
    return 0;
}
