/*
 * Compares pointers with built-in operators and Version objects with operators that print, so
 * swapping operands or operators would show.
 */
#include <cstdio>
struct Version {
    int v;
    bool operator<(const Version &o) const { std::printf("lt %d %d\n", v, o.v); return v < o.v; }
    bool operator>(const Version &o) const { std::printf("gt %d %d\n", v, o.v); return v > o.v; }
};
int main()
{
    int data[3] = {1, 2, 3};
    int *p = data;
    int *q = data + 2;
    Version a{1};
    Version b{2};
    if (p < q) std::printf("p<q\n");
    if (a < b) std::printf("a<b\n");
    // p and q are two elements apart, so this prints nothing.
    if (p == q) std::printf("same\n");
    return 0;
}
