#include <stdio.h>
#define GETTER(name, value) static int name(void) { return value + __LINE__ * 0; }
static int start_of_run; // the functions below follow a declaration
GETTER(get_one, 1)
static int plain(void)
{
    return 5;
}
GETTER(get_two, 2)
static int plain2(void)
{
    return 6;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%d %d %d %d\n", get_one(), plain(), get_two(), plain2());
    return 0;
}
