/*
 * BUFFER(one) declares an array of 8 chars without showing a type; LONGS covers both names.
 */
#include <stdio.h>
#define BUFFER(name) char name[8]
#define LONGS long
int main(void)
{
    BUFFER(one);
    LONGS a, b;
    int n;
    n = 1;
    a = 2;
    b = 3;
    printf("%zu %zu %zu %d %ld %ld\n", sizeof one, sizeof a, sizeof b, n, a, b);
    return 0;
}
