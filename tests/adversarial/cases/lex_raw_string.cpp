#include <cstdio>
// A raw string with a delimiter holds )" and code-like text.
static const char *raw = R"x(a )" b { int p; int q; int r; p = 1; q = 2; r = 3; } )x";
static const char *raw2 = R"(plain " quote)";
int main()
{
    int x;
    int y;
    int z;
    x = 1;
    y = 2;
    z = 3;
    std::printf("%s|%s|%d %d %d\n", raw, raw2, x, y, z);
    return 0;
}
