#include <cstdio>
static int start_of_run; // the functions below follow a declaration
void show(long) { std::printf("long\n"); }
void early() { show(1); } // show(int) is not declared yet: show(long)
void other() { std::printf("other\n"); }
void more() { std::printf("more\n"); }
void show(int) { std::printf("int\n"); }
static const int end_of_run = 0; // main stands apart from the functions above

int main()
{
    early();
    other();
    more();
    show(2);
    return 0;
}
