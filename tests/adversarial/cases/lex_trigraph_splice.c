#include <stdio.h>
int b = 40;
int main(void)
{
    int a;
    int c;
    // with trigraphs this line continues ??/
    int b;
    a = 2;
    c = 1;
    b = 3;
    printf("%d %d %d ??!\n", a, b, c);
    return 0;
}
