#include <stdio.h>
#define TICKET __COUNTER__
static int start_of_run; // the functions below follow a declaration
static const char *first(void)
{
#if TICKET == 0
    return "first";
#else
    return "later";
#endif
}
static const char *second(void)
{
#if TICKET == 0
    return "first";
#else
    return "later";
#endif
}
static int other(void)
{
    return 7;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%s %s %d\n", first(), second(), other());
    return 0;
}
