#include <stdio.h>
#ifdef __GNUC__
#define AT_START __attribute__((noinline, constructor))
#else
#define AT_START
#endif
static int start_of_run; // the functions below follow a declaration
static void AT_START one(void)
{
    printf("one\n");
}
static void AT_START two(void)
{
    printf("two\n");
}
static void __attribute__((cold, constructor)) three(void)
{
    printf("three\n");
}
static void __attribute__((__noinline__)) __attribute__((constructor)) four(void)
{
    printf("four\n");
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("main\n");
    return 0;
}
