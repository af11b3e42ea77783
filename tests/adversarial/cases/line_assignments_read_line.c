/*
 * Stores its own line numbers, so moving these lines changes the output.
 */
#include <stdio.h>
int main(void)
{
    int a;
    int b;
    int c;
    a = __LINE__;
    b = __LINE__ * 10;
    c = 3;
    printf("%d %d %d\n", a, b, c);
    return 0;
}
