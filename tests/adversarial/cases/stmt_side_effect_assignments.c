/*
 * Mixes postfix, yielding the old value, with prefix, yielding the new: 0 1 3 3.
 */
#include <stdio.h>
int main(void)
{
    int i;
    int a;
    int b;
    int c;
    i = 0;
    a = i++;
    b = i++;
    c = ++i;
    printf("%d %d %d %d\n", a, b, c, i);
    return 0;
}
