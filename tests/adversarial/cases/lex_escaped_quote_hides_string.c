#include <stdio.h>
/* Past the escaped quote, a reading without escapes takes the next string
   for code and finds a function in it. */
static const char *s = "\"";
static const char *t = "; void g(void) { int a; int b; a = 1; b = 2; } static const char *u = \"";
int main(void)
{
    int x;
    int y;
    x = 1;
    y = 2;
    printf("%s|%s|%d %d\n", s, t, x, y);
    return 0;
}
