/*
 * Prints a raw string containing a function f, then the real f's result, 50.
 */
#include <cstdio>
static const char *lines = R"code(
int f() {
    int b;
    int a;
    a = 1;
    b = 2;
    return a + b;
}
)code";
int f()
{
    int b;
    int a;
    a = 10;
    b = 20;
    return a * 3 + b;
}
int main()
{
    std::printf("%s%d\n", lines, f());
    return 0;
}
