/*
 * Prints a name and bumps a persistent counter per call, so call order fixes both output and
 * values.
 */
#include <stdio.h>
static int next_value(const char *who)
{
    static int n;
    printf("%s\n", who);
    return ++n;
}
int main(void)
{
    int a;
    int b;
    int c;
    a = next_value("a");
    b = next_value("b");
    c = next_value("c");
    printf("%d %d %d\n", a, b, c);
    return 0;
}
