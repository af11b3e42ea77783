/*
 * Construction order gives the numbers: first gets 1 and second 2, so swapping them shows.
 */
#include <cstdio>
static int serial = 0;
class Ticket {
public:
    Ticket() : number(++serial) {}
    int number;
};
int main()
{
    Ticket first;
    Ticket second;
    int x;
    int y;
    x = first.number;
    y = second.number;
    std::printf("%d %d\n", x, y);
    return 0;
}
