/*
 * a has the outer struct's two ints, b the inner struct's single char.
 */
#include <stdio.h>
struct S { int x; int y; };
int main(void)
{
    struct S a;
    struct S { char c; };
    struct S b;
    int n;
    n = 3;
    printf("%zu %zu %d\n", sizeof a, sizeof b, n);
    return 0;
}
