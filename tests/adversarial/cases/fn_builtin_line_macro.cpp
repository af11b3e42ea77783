#include <cstdio>
#define WHERE() __builtin_LINE()
static int start_of_run; // the functions below follow a declaration
int alpha()
{
    return WHERE();
}
int beta()
{
    return WHERE() * 2;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main()
{
    std::printf("%d %d\n", alpha(), beta());
    return 0;
}
