/*
 * Advances i across both stores, so v[0] and w[1] are set.
 */
#include <stdio.h>
int main(void)
{
    int v[4] = {0, 0, 0, 0};
    int w[4] = {0, 0, 0, 0};
    int i;
    i = 0;
    v[i++] = 5;
    w[i++] = 7;
    printf("%d %d %d %d %d\n", v[0], v[1], w[0], w[1], i);
    return 0;
}
