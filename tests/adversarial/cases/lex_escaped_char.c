#include <stdio.h>
/* The quote inside the character literal must not open a literal. */
static int quote(void) { return '\''; }
static void show(void)
{
    int a;
    int b;
    a = 1;
    b = 2;
    printf("'x' %d %d\n", a, b);
    printf("f(void) { int u; int v; int w; u = 1; v = 2; w = 3; }\n");
}
int main(void)
{
    int x;
    int y;
    x = quote();
    y = 5;
    show();
    printf("%d %d\n", x, y);
    return 0;
}
