#include <stdio.h>
int b = 40;
int main(void)
{
    int a;
    // the next line is part of this comment \
    int b;
    a = 2;
    b = 3;
    printf("%d %d\n", a, b);
    return 0;
}
