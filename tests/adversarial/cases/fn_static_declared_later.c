#include <stdio.h>
static int start_of_run; // the functions below follow a declaration
static int helper(int v);
int use(int v)
{
    return helper(v) + 1;
}
static int helper(int v)
{
    return v * 3;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%d\n", use(2));
    return 0;
}
