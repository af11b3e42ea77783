#include <cstdio>
#define WHERE() __builtin_LINE()
int alpha()
{
    return WHERE();
}
int beta()
{
    return WHERE() * 2;
}
int main()
{
    std::printf("%d %d\n", alpha(), beta());
    return 0;
}
