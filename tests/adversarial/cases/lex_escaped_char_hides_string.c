/*
 * Prints two escaped quote characters around a string that itself looks like code.
 */
#include <stdio.h>
static const char q = '\'';
static const char *t = "'; void g(void) { int a; int b; a = 1; b = 2; } static const char *u = '";
static const char r = '\'';
int main(void)
{
    int x;
    int y;
    x = 1;
    y = 2;
    printf("%c|%s|%c|%d %d\n", q, t, r, x, y);
    return 0;
}
