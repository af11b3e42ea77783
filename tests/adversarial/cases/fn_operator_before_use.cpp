#include <cstdio>
struct V { int x; };
static int start_of_run; // the functions below follow a declaration
V operator+(V a, V b)
{
    return V{a.x + b.x};
}
int total()
{
    return (V{1} + V{2}).x;
}
int other()
{
    return 4;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main()
{
    std::printf("%d %d\n", total(), other());
    return 0;
}
