/*
 * Reads setting at the time of each call, so it prints 10 20.
 */
#include <stdio.h>
static int setting;
static int current(void) { return setting * 10; }
int main(void)
{
    int a;
    int b;
    setting = 1;
    a = current();
    setting = 2;
    b = current();
    printf("%d %d\n", a, b);
    return 0;
}
