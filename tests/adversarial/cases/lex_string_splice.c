/*
 * Prints one string without a line break, since the backslash-newline vanishes.
 */
#include <stdio.h>
int main(void)
{
    int a;
    int b;
    const char *s = "one \
two { int c; int d; c = 1; d = 2; } \" three";
    a = 1;
    b = 2;
    printf("%s %d %d\n", s, a, b);
    return 0;
}
