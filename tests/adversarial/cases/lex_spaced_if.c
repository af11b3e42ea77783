/*
 * Prints 1 2, because the #if 0 block is dropped.
 */
#include <stdio.h>
int main(void)
{
    int a;
    int b;
    a = 1;
    b = 2;
#	if 0
    a = 5;
    b = a + 7;
#	endif
    printf("%d %d\n", a, b);
    return 0;
}
