/*
 * Gives each Counter operator a different amount, so the total shows which ones ran: 1 + 10 + 100
 * = 111.
 */
#include <cstdio>
#define I i
struct Counter {
    int n = 0;
    Counter &operator++() { n += 10; return *this; }
    Counter operator++(int) { Counter old = *this; n += 1; return old; }
    Counter &operator+=(int v) { n += 100 * v; return *this; }
};
int main()
{
    int i = 0;
    bool flag = false;
    Counter c;
    I++;
    c++;
    ++c;
    c += 1;
    flag = !flag;
    std::printf("%d %d %d\n", i, c.n, flag ? 1 : 0);
    return 0;
}
