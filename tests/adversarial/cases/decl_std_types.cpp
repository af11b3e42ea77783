/*
 * Prints a string, a vector's size and two ints: text 1 3 4.
 */
#include <cstdio>
#include <string>
#include <vector>
int main()
{
    std::string s;
    std::vector<int> v;
    int n;
    int m;
    n = 3;
    m = 4;
    s = "text";
    v.push_back(n);
    std::printf("%s %zu %d %d\n", s.c_str(), v.size(), n, m);
    return 0;
}
