/*
 * a is sized by the char v, b by the double that the extern brings in.
 */
#include <stdio.h>
double v = 2.5;
int main(void)
{
    char v;
    v = 'v';
    {
        char a[sizeof v];
        extern double v;
        char b[sizeof v];
        int k;
        k = 1;
        printf("%zu %zu %d %.1f\n", sizeof a, sizeof b, k, v);
    }
    printf("%c\n", v);
    return 0;
}
