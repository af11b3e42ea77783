#include <stdio.h>
static int start_of_run; // the functions below follow a declaration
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
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%d %d %d\n", small(), area(), big());
    return 0;
}
