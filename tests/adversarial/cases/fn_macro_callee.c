#include <stdio.h>
#define TWICE(v) helper(v)
static int start_of_run; // the functions below follow a declaration
static int helper(int v)
{
    return v * 2;
}
static int user(int v)
{
    return TWICE(v) + 1;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%d\n", user(4));
    return 0;
}
