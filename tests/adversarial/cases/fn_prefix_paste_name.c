#include <stdio.h>
#include <wchar.h>
#define WIDE(t) L##t
#define NAMED(t) WIDE(t)
static int start_of_run; // the functions below follow a declaration
static int Lvalue(void)
{
    return 4;
}
static int use(void)
{
    return WIDE(value)(); /* a call of Lvalue, which no word of use names */
}
static int Lother(void)
{
    return 6;
}
static int through(void)
{
    /* the literal shows WIDE's argument here, not through NAMED */
    return (int)wcslen(WIDE("ab")) + NAMED(other)();
}
static int length(void)
{
    return (int)wcslen(WIDE("abc"));
}
static int last(void)
{
    return 5;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%d %d %d %d\n", use(), through(), length(), last());
    return 0;
}
