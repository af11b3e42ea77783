#include <stdio.h>
int small(void)
{
    return 1;
}
struct Box { int w; int h; };
int area(void)
{
    struct Box b = {2, 3};
    return b.w * b.h;
}
int big(void)
{
    return 100;
}
int main(void)
{
    printf("%d %d %d\n", small(), area(), big());
    return 0;
}
