/*
 * Fails an assertion to raise SIGABRT, whose handler exits with status 3.
 */
#include <assert.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
static void quit(int sig)
{
    (void)sig;
    fflush(stderr);
    _Exit(3);
}
int main(void)
{ int a; int b;
    signal(SIGABRT, quit);
    a = 1; b = 2;
    printf("%d %d\n", a, b);
    /* Flush now, since _Exit need not flush stdio buffers. */
    fflush(stdout);
    assert(a == b);
    return 0;
}
