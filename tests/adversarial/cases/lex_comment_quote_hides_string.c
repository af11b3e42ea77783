#include <stdio.h>
/* A comment's quote: it's nothing. */
// and a line comment's: don't
static const char *t = "; void g(void) { int a; int b; a = 1; b = 2; } ";
int main(void)
{
    int x;
    int y;
    x = 1;
    y = 2;
    printf("%s|%d %d\n", t, x, y);
    return 0;
}
