#include <stdio.h>
static int start_of_run; // the functions below follow a declaration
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
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    int a;
    int b;
    a = tick();
    b = tock();
    printf("%d %d %d\n", a, b, calls);
    return 0;
}
