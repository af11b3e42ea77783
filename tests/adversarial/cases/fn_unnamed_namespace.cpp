/*
 * Prints 2 1 6 from three small functions, one of which calls a helper in an unnamed namespace.
 */
#include <cstdio>
static int start_of_run; // the functions below follow a declaration
int zeta(int v)
{
    return v + 1;
}

namespace {
// Internal linkage keeps this name private to the translation unit.
int helper(int v)
{
    return v * 2;
}
}

int alpha(int v)
{
    return v - 1;
}

int beta(int v)
{
    return helper(v);
}

static const int offset = 0;

int main()
{
    std::printf("%d %d %d\n", zeta(1) + offset, alpha(2), beta(3));
    return 0;
}
