/*
 * Ends four loops by break or condition, taking n to 4, 0, 6 and then 7.
 */
#include <stdio.h>
#define FOREVER for (;;)
int main(void)
{
    int n;
    n = 0;
    for (;;) {
        if (++n > 3) break;
    }
    while (1) {
        if (--n < 1) break;
    }
    do {
        n += 2;
    } while (n < 5);
    FOREVER {
        n++;
        break;
    }
    printf("%d\n", n);
    return 0;
}
