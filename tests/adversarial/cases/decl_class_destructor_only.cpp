/*
 * Destructors run in reverse order of declaration, printing close b before close a.
 */
#include <cstdio>
struct Closer {
    char tag;
    ~Closer() { std::printf("close %c\n", tag); }
};
int main()
{
    Closer a;
    Closer b;
    int n;
    a.tag = 'a';
    b.tag = 'b';
    n = 2;
    std::printf("%d\n", n);
    return 0;
}
