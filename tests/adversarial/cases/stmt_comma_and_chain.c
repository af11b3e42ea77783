/*
 * Finishes a++ before the comma's right side: c = 4 + 3 = 7.
 */
#include <stdio.h>
int main(void)
{
    int a;
    int b;
    int c;
    a = b = 3;
    c = (a++, a + b);
    b = 1;
    printf("%d %d %d\n", a, b, c);
    return 0;
}
