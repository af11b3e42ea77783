#include <stdio.h>
static int start_of_run; // the functions below follow a declaration
static void __attribute ((constructor)) one(void)
{
    printf("one\n");
}
static void __attribute ((constructor)) two(void)
{
    printf("two\n");
}
static void __attribute ((constructor)) three(void)
{
    printf("three\n");
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("main\n");
    return 0;
}
