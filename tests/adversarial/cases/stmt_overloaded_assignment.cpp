/*
 * Prints on each integer assignment, so the tags must be set first and the order shows in the
 * output.
 */
#include <cstdio>
struct Noisy {
    char tag = '?';
    Noisy &operator=(int v) { std::printf("%c gets %d\n", tag, v); return *this; }
};
int main()
{
    Noisy x;
    Noisy y;
    int n;
    x.tag = 'x';
    y.tag = 'y';
    x = 1;
    y = 2;
    n = 3;
    std::printf("%d\n", n);
    return 0;
}
