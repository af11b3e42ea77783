/*
 * Sizes arrays from __LINE__, so moving a declaration changes them.
 */
#include <stdio.h>
int main(void)
{
    char a[__LINE__];
    char b[__LINE__ * 2];
    int n;
    n = 1;
    printf("%zu %zu %d\n", sizeof a, sizeof b, n);
    return 0;
}
