/*
 * b takes its length from sizeof a, so a must be declared first.
 */
#include <stdio.h>
int main(void)
{
    double a;
    char b[sizeof a];
    int c;
    a = 1.5;
    c = 2;
    printf("%zu %d %.1f\n", sizeof b, c, a);
    return 0;
}
