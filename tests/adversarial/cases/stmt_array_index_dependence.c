/*
 * Stores through the current index each time, giving 0 5 7 9 2 3.
 */
#include <stdio.h>
int main(void)
{
    int v[4] = {0, 0, 0, 0};
    int i;
    int j;
    i = 1;
    v[i] = 5;
    i = 2;
    v[i] = 7;
    j = 3;
    v[j] = 9;
    printf("%d %d %d %d %d %d\n", v[0], v[1], v[2], v[3], i, j);
    return 0;
}
