// A try block whose catch stands in a conditional of its own, as a test
// framework builds with and without exceptions: the locals of the block are
// the function's own when exceptions are off.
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
        if (runs > 2) throw std::runtime_error("too many");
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
