#include <assert.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#define CHECK(x) assert(x)
static int start_of_run; // the functions below follow a declaration
static void quit(int sig)
{
    (void)sig;
    fflush(stderr);
    _Exit(3);
}
static int positive(int v)
{
    CHECK(v > 0);
    return v;
}
static int twice(int v)
{
    return v * 2;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    signal(SIGABRT, quit);
    printf("%d\n", twice(2));
    fflush(stdout);
    return positive(-1);
}
