/*
 * Declares b as long because WIDE is defined; the cast fits %ld either way.
 */
#include <stdio.h>
#define WIDE 1
int main(void)
{
    int a;
# ifdef WIDE
    long b;
#  else
    char b;
#  endif
    int c;
    a = 1;
    b = 2;
    c = 3;
    printf("%d %ld %d %zu\n", a, (long)b, c, sizeof b);
    return 0;
}
