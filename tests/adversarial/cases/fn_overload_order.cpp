#include <cstdio>
static int start_of_run; // the functions below follow a declaration
void show(double) { std::printf("double\n"); }
void early() { show(1); }
void show(int) { std::printf("int\n"); }
void late() { show(1); }
static const int end_of_run = 0; // main stands apart from the functions above

int main()
{
    early();
    late();
    return 0;
}
