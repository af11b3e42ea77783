#include <stdio.h>
#define TWICE(v) helper(v)
static int helper(int v)
{
    return v * 2;
}
static int user(int v)
{
    return TWICE(v) + 1;
}
int main(void)
{
    printf("%d\n", user(4));
    return 0;
}
