#include <cstdio>
static int start_of_run; // the functions below follow a declaration
[[gnu::constructor]] static void one()
{
    std::printf("one\n");
}
[[gnu::constructor]] static void two()
{
    std::printf("two\n");
}
[[gnu::constructor]] static void three()
{
    std::printf("three\n");
}
static const int end_of_run = 0; // main stands apart from the functions above

int main()
{
    std::printf("main\n");
    return 0;
}
