#include <stdio.h>
#define AT_START __attribute__((constructor))
static int start_of_run; // the functions below follow a declaration
AT_START static void one(void)
{
    printf("one\n");
}
AT_START static void two(void)
{
    printf("two\n");
}
AT_START static void three(void)
{
    printf("three\n");
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("main\n");
    return 0;
}
