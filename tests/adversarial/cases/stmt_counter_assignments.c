/*
 * Expands __COUNTER__ three times; starting from 0, this prints 0 10 200.
 */
#include <stdio.h>
int main(void)
{
    int a;
    int b;
    int c;
    a = __COUNTER__;
    b = __COUNTER__ * 10;
    c = __COUNTER__ * 100;
    printf("%d %d %d\n", a, b, c);
    return 0;
}
