/*
 * The inner K takes over between the arrays: a has 1 element, b 6.
 */
#include <stdio.h>
enum { K = 1 };
int main(void)
{
    char a[K];
    enum { K = 6 };
    char b[K];
    int n;
    n = K;
    printf("%zu %zu %d\n", sizeof a, sizeof b, n);
    return 0;
}
