#include <cstdio>
void pick(long) { std::printf("long\n"); }
template <typename T> void call(T) { pick(1); }
void pick(int) { std::printf("int\n"); }
int main()
{
    call(0);
    pick(1);
    return 0;
}
