/*
 * Prints which overload each call picks, covering templates, exact matches and declaration order:
 * int any double name(long) name(char), then small large.
 */
#include <cstdio>
static int start_of_run; // the functions below follow a declaration
template <typename T> const char *kind(T)
{
    return "any";
}
// Overload resolution picks the primary template first; this body then serves T = int.
template <> const char *kind<int>(int)
{
    return "int";
}
// For 1.0 both candidates fit exactly, and the non-template wins.
const char *kind(double)
{
    return "double";
}
const char *size_of(int)
{
    return "small";
}
const char *size_of(double)
{
    return "large";
}
const char *name(int)
{
    return "name(int)";
}
const char *name(long)
{
    return "name(long)";
}
const char *early()
{
    return name(1L);
}
const char *name(char)
{
    return "name(char)";
}
// name(char) is declared by now, so 'c' matches without promotion to int.
const char *late()
{
    return name('c');
}
static const int end_of_run = 0; // main stands apart from the functions above

int main()
{
    std::printf("%s %s %s %s %s\n", kind(1), kind('x'), kind(1.0), early(), late());
    std::printf("%s %s\n", size_of(1), size_of(1.0));
    return 0;
}
