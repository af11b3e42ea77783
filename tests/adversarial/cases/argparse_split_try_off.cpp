// The same try block with exceptions off: the catch and the try are gone,
// and the block's locals are the function's.
#define NO_EXCEPTIONS
#include <cstdio>
#include <stdexcept>

struct Tally {
    int n = 0;
    Tally& operator++() {
        n += 10;
        return *this;
    }
    Tally operator++(int) {
        Tally before = *this;
        n += 1;
        return before;
    }
};

int Run(int runs) {
    int failures = 0;
#ifndef NO_EXCEPTIONS
    try {
#endif
        Tally done;
        for (int r = 0; r < runs; r++) done++;
        ++done;
        if (runs > 2) failures += runs;
        std::printf("done %d\n", done.n);
#ifndef NO_EXCEPTIONS
    } catch (const std::exception& e) {
        failures++;
        std::printf("failed: %s\n", e.what());
    }
#endif
    return failures;
}

int Sum(int n) {
    int total = 0;
    for (int i = 0; i < n; ++i) total += i;
    return total;
}

int main() {
    int a = Run(2);
    int b = Run(5);
    int c = Sum(6);
    if (a < b) c++;
    std::printf("%d %d %d\n", a, b, c);
    return 0;
}
