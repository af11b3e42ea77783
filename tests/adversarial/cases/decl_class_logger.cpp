#include <cstdio>
// Each object logs its making and dropping with the number it got.
struct Logger {
    int id;
    Logger() : id(++made) { std::printf("make %d\n", id); }
    ~Logger() { std::printf("drop %d\n", id); }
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
    std::printf("%d: a=%d b=%d c=%d\n", n, a.id, b.id, c.id);
    return 0;
}
