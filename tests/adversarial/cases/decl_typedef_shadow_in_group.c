/*
 * A block-scope typedef changes Real from double to float between two arrays.
 */
#include <stdio.h>
typedef double Real;
int main(void)
{
    char before[sizeof(Real)];
    typedef float Real;
    char after[sizeof(Real)];
    int n;
    n = 0;
    printf("%zu %zu %d\n", sizeof before, sizeof after, n);
    return 0;
}
