#include <stdio.h>
static int start_of_run; // the functions below follow a declaration
static int parity(void)
{
#if __LINE__ % 2
    return 1;
#else
    return 0;
#endif
}
static int two(void)
{
    return 2;
}
static int three(void)
{
    return 3;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%d %d %d\n", parity(), two(), three());
    return 0;
}
