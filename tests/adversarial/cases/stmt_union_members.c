/*
 * Replaces one byte of word by writing byte; which one depends on endianness.
 */
#include <stdio.h>
union Cell { unsigned char byte; unsigned int word; };
int main(void)
{
    union Cell u;
    int n;
    u.word = 0x01020304u;
    u.byte = 0xff;
    n = 1;
    printf("%08x %d\n", u.word, n);
    return 0;
}
