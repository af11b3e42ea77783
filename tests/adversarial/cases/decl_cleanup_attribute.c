/*
 * Cleanup handlers run in reverse order of declaration: 3, then done 2, done 1.
 */
#include <stdio.h>
static void done(int *v) { printf("done %d\n", *v); }
int main(void)
{
    int a __attribute__((cleanup(done)));
    int b __attribute__((cleanup(done)));
    int n;
    a = 1;
    b = 2;
    n = 3;
    printf("%d\n", n);
    return 0;
}
