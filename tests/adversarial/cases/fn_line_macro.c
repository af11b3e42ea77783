#include <stdio.h>
#define HERE __LINE__
static int start_of_run; // the functions below follow a declaration
static int alpha(void)
{
    return HERE;
}
static int beta(void)
{
    return HERE;
}
static int gamma_(void)
{
    return 7;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%d %d %d\n", alpha(), beta(), gamma_());
    return 0;
}
