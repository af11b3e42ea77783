/*
 * Changes STEP from 3 to 10 midway, giving 3 4 10 11.
 */
#include <stdio.h>
int main(void)
{
    int a;
    int b;
    int c;
    int d;
#define STEP 3
    a = STEP;
    b = STEP + 1;
#undef STEP
#define STEP 10
    c = STEP;
    d = STEP + 1;
    printf("%d %d %d %d\n", a, b, c, d);
    return 0;
}
