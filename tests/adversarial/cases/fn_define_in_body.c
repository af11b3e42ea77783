#include <stdio.h>
static int setup(void)
{
#define LIMIT 12
    return 1;
}
static int limit(void)
{
    return LIMIT;
}
int main(void)
{
    printf("%d %d\n", setup(), limit());
    return 0;
}
