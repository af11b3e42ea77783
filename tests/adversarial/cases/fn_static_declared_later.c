#include <stdio.h>
static int helper(int v);
int use(int v)
{
    return helper(v) + 1;
}
static int helper(int v)
{
    return v * 3;
}
int main(void)
{
    printf("%d\n", use(2));
    return 0;
}
