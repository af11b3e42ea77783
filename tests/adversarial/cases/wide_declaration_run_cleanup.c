/*
 * Runs done at scope exit in reverse order of declaration: b, then a.
 */
#include <stdio.h>
static void done(int *v) { printf("done %d\n", *v); }
int main(void)
{
    int a __attribute__((cleanup(done))) = 1;
    int b __attribute__((cleanup(done))) = 2;
    int c = 3;
    int d = 4;
    printf("%d %d %d %d\n", a, b, c, d);
    return 0;
}
