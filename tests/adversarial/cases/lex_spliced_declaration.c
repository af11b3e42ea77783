/*
 * Joins two lines with a backslash-newline into one declaration, unsigned long b.
 */
#include <stdio.h>
int main(void)
{
    int a;
    unsigned \
    long b;
    int c;
    a = 1;
    b = 2;
    c = 3;
    printf("%d %lu %d %zu\n", a, b, c, sizeof b);
    return 0;
}
