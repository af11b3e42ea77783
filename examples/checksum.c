/*
 * Computes two checksums, each from a running sum of the bytes and a sum of those sums, so the
 * order of the bytes counts too.
 */
#include <stddef.h>
#include <stdint.h>

/* Adler-32 of a byte buffer. */
uint32_t adler32(const unsigned char *data, size_t length)
{
    uint32_t a;
    uint32_t b;
    uint32_t modulus;
    size_t i;

    a = 1;
    b = 0;
    modulus = 65521;
    for (i = 0; i < length; i++) {
        a = (a + data[i]) % modulus;
        b = (b + a) % modulus;
    }
    /* The single byte 97 gives a = 98 and b = 98, so 0x00620062. */
    return (b << 16) | a;
}

/* Fletcher-16, for comparison. */
uint16_t fletcher16(const unsigned char *data, size_t length)
{
    unsigned int low;
    unsigned int high;
    unsigned int limit;
    size_t i;

    low = 0;
    high = 0;
    limit = 255;
    for (i = 0; i < length; i++) {
        low = (low + data[i]) % limit;
        high = (high + low) % limit;
    }
    return (uint16_t)((high << 8) | low);
}
