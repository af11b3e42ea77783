#include <cstdio>
namespace {
int helper(int v) { return v * 2; }
}
int caller(int v)
{
    return helper(v) + 1;
}
int other(int v)
{
    return v - 1;
}
int main()
{
    std::printf("%d %d\n", caller(3), other(3));
    return 0;
}
