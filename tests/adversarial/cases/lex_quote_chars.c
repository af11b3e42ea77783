#include <stdio.h>
/* A double quote as a character and a single quote in a string. */
static char dq(void) { return '"'; }
static const char *sq = "it's";
static const char *body = "k(void) { int d; int e; int f; d = 1; e = 2; f = 3; }";
int main(void)
{
    int x;
    int y;
    x = dq();
    y = 7;
    printf("%c %s %s %d %d '\n", x, sq, body, x, y);
    return 0;
}
