#include <stdio.h>
#define SCALE 2
int first(void) { return SCALE; }
#undef SCALE
#define SCALE 3
int second(void) { return SCALE; }
int third(void) { return SCALE * 10; }
int main(void)
{
    printf("%d %d %d\n", first(), second(), third());
    return 0;
}
