/*
 * Counts the reads of port in reads, printing 1 11 2.
 */
#include <stdio.h>
static volatile int port;
static int reads;
int main(void)
{
    int a;
    int b;
    port = 1;
    a = port + reads++;
    b = port * 10 + reads++;
    printf("%d %d %d\n", a, b, reads);
    return 0;
}
