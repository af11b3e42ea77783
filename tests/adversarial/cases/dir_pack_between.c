/*
 * Packs Tight alone: it takes 5 bytes with a 4-byte int, while Loose keeps its padding.
 */
#include <stdio.h>
struct Loose { char c; int i; };
int main(void)
{
    int x;
    int y;
#pragma pack(push, 1)
    struct Tight { char c; int i; } t;
#pragma pack(pop)
    struct Loose l;
    x = 1;
    y = 2;
    printf("%d %d %zu %zu\n", x, y, sizeof t, sizeof l);
    return 0;
}
