/*
 * Prints line numbers around a #line that makes c 500 and d 501.
 */
#include <stdio.h>
int main(void)
{
    int a;
    int b;
    int c;
    int d;
    a = __LINE__;
    b = __LINE__;
#line 500
    c = __LINE__;
    d = __LINE__;
    printf("%d %d %d %d\n", a, b, c, d);
    return 0;
}
