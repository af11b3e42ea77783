/*
 * Redefines N between declarations, so the arrays take 1 and 4 bytes.
 */
#include <stdio.h>
#define N 1
int main(void)
{
    char a[N];
    int x;
#undef N
#define N 4
    char b[N];
    int y;
    x = 1;
    y = 2;
    printf("%zu %zu %d %d\n", sizeof a, sizeof b, x, y);
    return 0;
}
