#include <stdio.h>
static int start_of_run; // the functions below follow a declaration
static int one(void) { return 1; } static int two(void) { return 2; }
static int three(void)
{
    return 3;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%d %d %d %d\n", one(), two(), three(), __LINE__);
    return 0;
}
