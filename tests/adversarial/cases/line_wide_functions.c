#include <stdio.h>
static int one(void) { return 1; } static int two(void) { return 2; }
static int three(void)
{
    return 3;
}
int main(void)
{
    printf("%d %d %d %d\n", one(), two(), three(), __LINE__);
    return 0;
}
