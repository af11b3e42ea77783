/*
 * a is an int; b and c follow the inner typedef, so they use char.
 */
#include <stdio.h>
typedef int T;
int main(void)
{
    T a;
    typedef char T;
    T b;
    char c[sizeof(T)];
    a = 1;
    b = 2;
    printf("%zu %zu %zu %d %d\n", sizeof a, sizeof b, sizeof c, a, b);
    return 0;
}
