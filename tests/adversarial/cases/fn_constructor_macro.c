#include <stdio.h>
#define AT_START __attribute__((constructor))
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
int main(void)
{
    printf("main\n");
    return 0;
}
