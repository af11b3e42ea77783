#include <cstdio>
#include <cwchar>
// Literals with an encoding prefix, and escapes inside them.
static const wchar_t wq = L'\'';
static const char *u = u8"u8 \" { int e; int f; e = 1; f = 2; }";
static const char16_t c16 = u'\\';
int main()
{
    int x;
    int y;
    x = static_cast<int>(wq);
    y = static_cast<int>(c16);
    std::printf("%d %d %s\n", x, y, u);
    return 0;
}
