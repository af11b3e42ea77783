/*
 * Shadows an int x with a Step whose operators print; the outer x gets only two increments,
 * printing 2.
 */
#include <cstdio>
struct Step {
    int n = 0;
    Step operator++(int) { std::printf("post\n"); ++n; return *this; }
    Step &operator++() { std::printf("pre\n"); ++n; return *this; }
};
int main()
{
    int x = 0;
    x++;
    {
        Step x;
        x++;
        ++x;
    }
    x++;
    std::printf("%d\n", x);
    return 0;
}
