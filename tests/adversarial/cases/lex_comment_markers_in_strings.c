#include <stdio.h>
/* A comment that holds a quote: " and ' */
static const char *open = "/*";
static const char *close = "*/ m(void) { int p; int q; p = 1; q = 2; }";
int main(void)
{
    int x;
    int y;
    // a line comment with a quote: "
    x = 1;
    y = 2;
    printf("%s %s // %d %d\n", open, close, x, y);
    return 0;
}
