/*
 * Initializes c from a, so a must come first; both print as 1.
 */
#include <stdio.h>
int main(void)
{
    int a = 1;
    int b = 2;
    int c = a;
    long d = 4;
    char e = 'e';
    const char *s = "s";
    printf("%d %d %d %ld %c %s\n", a, b, c, d, e, s);
    return 0;
}
