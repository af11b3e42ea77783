#include <stdio.h>
#define NEXT_ID __COUNTER__
static int first(void)
{
    return NEXT_ID;
}
static int second(void)
{
    return NEXT_ID;
}
int main(void)
{
    printf("%d %d\n", first(), second());
    return 0;
}
