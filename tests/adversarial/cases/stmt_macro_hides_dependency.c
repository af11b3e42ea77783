/*
 * Reads a through SOURCE, so c takes 2 before a becomes 5.
 */
#include <stdio.h>
#define SOURCE a
int main(void)
{
    int a;
    int c;
    a = 1;
    c = SOURCE + 1;
    a = 5;
    printf("%d %d\n", a, c);
    return 0;
}
