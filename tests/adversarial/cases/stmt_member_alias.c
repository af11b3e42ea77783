/*
 * Writes one member directly and through p; the later 2 remains.
 */
#include <stdio.h>
struct S { int v; };
int main(void)
{
    struct S s;
    struct S *p;
    int n;
    p = &s;
    p->v = 1;
    s.v = 2;
    n = 3;
    printf("%d %d\n", s.v, n);
    return 0;
}
