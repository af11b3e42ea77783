/*
 * Prints three values and the current line, which depends on the layout above.
 */
#include <stdio.h>
int main(void)
{ int a; int b; int c; a = 1;
    b = 2;
    c = 3;
    printf("%d %d %d %d\n", a, b, c, __LINE__);
    return 0;
}
