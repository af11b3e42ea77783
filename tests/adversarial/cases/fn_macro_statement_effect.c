#include <stdio.h>
static int calls;
#define COUNT() (calls++)
static int tick(void)
{
    return COUNT();
}
static int tock(void)
{
    return 100;
}
int main(void)
{
    int a;
    int b;
    a = tick();
    b = tock();
    printf("%d %d %d\n", a, b, calls);
    return 0;
}
