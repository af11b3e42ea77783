/*
 * Prints the outcome of comparisons with calls, mixed signedness and mixed types.
 */
#include <stdio.h>
static int calls;
static int get(int v) { calls++; return v; }
int main(void)
{
    int a;
    int b;
    unsigned u;
    int n;
    double d;
    a = 2;
    b = 3;
    u = 1;
    n = -1;
    d = 0.5;
    if (a < b) printf("a<b\n");
    /* Both calls finish before the printf, so it shows 2. */
    if (get(a) < get(b)) printf("calls %d\n", calls);
    /* n converts to unsigned, so -1 becomes UINT_MAX and the else branch runs. */
    if (n < u) printf("unsigned wins\n"); else printf("signed\n");
    if (d != a) printf("d!=a\n");
    while (a <= b) a++;
    printf("%d %d\n", a, b);
    return 0;
}
