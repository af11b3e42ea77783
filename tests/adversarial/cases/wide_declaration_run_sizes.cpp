/*
 * Adds the sizes of a char and a double into d, commonly 9.
 */
#include <cstdio>
int main()
{
    char a = 'a';
    double b = 2;
    int c = 3;
    auto d = sizeof(a) + sizeof(b);
    unsigned e = 5u;
    std::printf("%c %g %d %zu %u\n", a, b, c, d, e);
    return 0;
}
