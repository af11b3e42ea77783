/*
 * Stores twice to cell through two pointers; the later store wins, printing 2.
 */
#include <stdio.h>
int main(void)
{
    int cell;
    int *p;
    int *q;
    p = &cell;
    q = &cell;
    *p = 1;
    *q = 2;
    printf("%d\n", cell);
    return 0;
}
