#include <stdio.h>
static int start_of_run; // the functions below follow a declaration
static int setup(void)
{
#define LIMIT 12
    return 1;
}
static int limit(void)
{
    return LIMIT;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%d %d\n", setup(), limit());
    return 0;
}
