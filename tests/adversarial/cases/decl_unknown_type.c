/*
 * Divides 7 by 2, 3 and 4, printing 3 1 7 3.
 */
#include <stdio.h>
#include <stdlib.h>
int main(void)
{
    div_t a, b;
    ldiv_t c;
    int n;
    n = 7;
    a = div(n, 2);
    b = div(n, 3);
    c = ldiv(n, 4);
    printf("%d %d %d %ld\n", a.quot, b.rem, n, c.rem);
    return 0;
}
