#include <cstdio>
static int start_of_run; // the functions below follow a declaration
long double operator""_km(long double v)
{
    return v * 1000;
}
double distance()
{
    return 1.5_km;
}
int other()
{
    return 4;
}
static const int end_of_run = 0; // main stands apart from the functions above

int main()
{
    std::printf("%.0f %d\n", distance(), other());
    return 0;
}
