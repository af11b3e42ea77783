#include <cstdio>
void show(double) { std::printf("double\n"); }
void early() { show(1); }
void show(int) { std::printf("int\n"); }
void late() { show(1); }
int main()
{
    early();
    late();
    return 0;
}
