/*
 * Changes a through p before b rereads it, printing 7 7 4.
 */
#include <stdio.h>
int main(void)
{
    int a;
    int b;
    int c;
    int *p;
    a = 1;
    b = a + 1;
    c = b * 2;
    p = &a;
    *p = 7;
    b = a;
    printf("%d %d %d\n", a, b, c);
    return 0;
}
