#include <cstdio>
namespace shapes {
struct Triple { int v[3]; };
static int start_of_run; // the functions below follow a declaration
const int *begin(const Triple &t)
{
    return t.v;
}
const int *end(const Triple &t)
{
    return t.v + 3;
}
int sum(const Triple &t)
{
    int s = 0;
    for (int x : t) s += x;
    return s;
}
static const int end_of_run = 0; // the functions above form one run
}

int main()
{
    std::printf("%d\n", shapes::sum(shapes::Triple{{1, 2, 3}}));
    return 0;
}
