#include <cstdio>
static int start_of_run; // the functions below follow a declaration
extern "C" {
static int plain_helper(int v) { return v + 40; }
}
int use_helper(int v)
{
    return plain_helper(v);
}
int unrelated(int v)
{
    return v * v;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main()
{
    std::printf("%d %d\n", use_helper(2), unrelated(5));
    return 0;
}
