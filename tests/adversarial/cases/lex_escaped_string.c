/*
 * Prints strings holding code-like text and escaped quotes; show runs first, so its line precedes
 * main's.
 */
#include <stdio.h>
static const char *text = "say \"f(void) { int p; int q; int r; p = 1; q = 2; r = 3; }\" twice";
static void show(void)
{
    int a;
    int b;
    a = 1;
    b = 2;
    printf("\"%d %d\"\n", a, b);
}
int main(void)
{
    int x;
    int y;
    x = 3;
    y = 4;
    show();
    printf("%s %d %d \\\n", text, x, y);
    printf("g(void) { int s; int t; s = 1; t = 2; }\n");
    return 0;
}
