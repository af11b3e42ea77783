#include <stdio.h>
/* A string that ends in a backslash: its closing quote is not escaped. */
static const char *path = "C:\\dir\\";
static const char *code = "h(void) { int m; int n; int o; m = 1; n = 2; o = 3; }";
int main(void)
{
    int x;
    int y;
    int z;
    char c;
    x = 1;
    y = 2;
    z = 3;
    c = '\\';
    printf("%s %s %d %d %d %c\n", path, code, x, y, z, c);
    return 0;
}
