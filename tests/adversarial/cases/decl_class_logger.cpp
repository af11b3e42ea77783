#include <cstdio>
struct Logger {
    const char *name;
    Logger() : name("?") { std::printf("make %d\n", ++made); }
    ~Logger() { std::printf("drop %d\n", made--); }
    static int made;
};
int Logger::made = 0;
int main()
{
    Logger a;
    Logger b;
    Logger c;
    int n;
    n = 1;
    std::printf("%d %s %s %s\n", n, a.name, b.name, c.name);
    return 0;
}
