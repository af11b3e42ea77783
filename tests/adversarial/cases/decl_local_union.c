/*
 * u can only be declared after the local union that gives its type.
 */
#include <stdio.h>
int main(void)
{
    int x;
    union U { char c; double d; };
    union U u;
    int y;
    x = 1;
    y = 2;
    u.d = 1.0;
    printf("%d %d %zu\n", x, y, sizeof u);
    return 0;
}
