#include <stdio.h>
#define HERE __LINE__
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
int main(void)
{
    printf("%d %d %d\n", alpha(), beta(), gamma_());
    return 0;
}
