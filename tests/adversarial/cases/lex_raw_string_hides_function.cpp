#include <cstdio>
// A raw string that holds )" ends only at its delimiter.
static const char *raw = R"x(a )" ; void g() { int a; int b; a = 1; b = 2; } static const char *u = R"( )x";
int main()
{
    int x;
    int y;
    x = 1;
    y = 2;
    std::printf("%s|%d %d\n", raw, x, y);
    return 0;
}
