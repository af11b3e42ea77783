#include <cstdio>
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
int main()
{
    std::printf("%d %d\n", use_helper(2), unrelated(5));
    return 0;
}
