/*
 * The extern inside main names the limit defined after it: prints 5 9.
 */
#include <stdio.h>
static int counter = 5;
int main(void)
{
    int x;
    extern int limit;
    int y;
    x = counter;
    y = limit;
    printf("%d %d\n", x, y);
    return 0;
}
int limit = 9;
