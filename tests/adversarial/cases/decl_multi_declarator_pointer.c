/*
 * A star binds to one name: p and s are pointers, q and c are not.
 */
#include <stdio.h>
int main(void)
{
    int *p, q;
    char c, *s, d[3];
    int n;
    n = 1;
    q = 2;
    p = &q;
    c = 'c';
    s = &c;
    d[0] = 'd';
    printf("%zu %zu %zu %zu %zu %d %d %c %c\n", sizeof p, sizeof q, sizeof c, sizeof s, sizeof d, n, *p, *s, d[0]);
    return 0;
}
