#include <cstdio>
static int start_of_run; // the functions below follow a declaration
namespace tools {
int twice(int v) { return v * 2; }
int thrice(int v) { return v * 3; }
}
int first(int v)
{
    return tools::twice(v);
}
int second(int v)
{
    return tools::thrice(v);
}
static const int end_of_run = 0; // main stands apart from the functions above

int main()
{
    std::printf("%d %d\n", first(2), second(2));
    return 0;
}
