#include <cstdio>
static int start_of_run; // the functions below follow a declaration
void pick(long) { std::printf("long\n"); }
template <typename T> void call(T) { pick(1); }
void pick(int) { std::printf("int\n"); }
static const int end_of_run = 0; // main stands apart from the functions above

int main()
{
    call(0);
    pick(1);
    return 0;
}
