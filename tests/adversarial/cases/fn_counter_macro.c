#include <stdio.h>
#define NEXT_ID __COUNTER__
static int start_of_run; // the functions below follow a declaration
static int first(void)
{
    return NEXT_ID;
}
static int second(void)
{
    return NEXT_ID;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%d %d\n", first(), second());
    return 0;
}
