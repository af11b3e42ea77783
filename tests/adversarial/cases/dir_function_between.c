#include <stdio.h>
#define SCALE 2
static int start_of_run; // the functions below follow a declaration
int first(void) { return SCALE; }
#undef SCALE
#define SCALE 3
int second(void) { return SCALE; }
int third(void) { return SCALE * 10; }
static const int end_of_run = 0; // main stands apart from the functions above

int main(void)
{
    printf("%d %d %d\n", first(), second(), third());
    return 0;
}
