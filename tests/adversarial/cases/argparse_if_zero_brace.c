/* The brace that some headers put in "#if 0" so that an editor pairs the
 * linkage block's braces: no configuration compiles it. */
#include <stdio.h>

#ifdef __cplusplus
extern "C"
{
#endif
#if 0
} /* unconfuse xcode */
#endif

static int Count(int n)
{
    int k = 0;
    while (k < n) k++;
    return k;
}

static int Twice(int v)
{
    int r = v;
#if 0
    if (r > 100) {
#else
    {
#endif
        r += v;
    }
    return r;
}

int main(void)
{
    int a = Count(4);
    int b = Twice(a);
    if (a < b) a++;
    printf("%d %d\n", a, b);
    return 0;
}

#ifdef __cplusplus
}
#endif
