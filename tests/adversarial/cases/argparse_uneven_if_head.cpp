// A condition's head written twice, as a test framework writes it for two
// library versions: only the branch that is not compiled makes k a number,
// so the increments of k stay as written.
#include <cstdio>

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
    explicit operator bool() const { return n >= 0; }
};

int Visit(int limit) {
    int seen = 0;
#if defined(NUMBER_COUNTER)
    if (int k = 0; k >= 0
#else
    if (Tally k; k
#endif
        && limit > 0) {
        k++;
        ++k;
        k++;
        seen = limit;
#if defined(NUMBER_COUNTER)
        std::printf("number %d\n", k);
#else
        std::printf("tally %d\n", k.n);
#endif
    }
    return seen;
}

int Steps(int from, int to) {
    int steps = 0;
    for (int i = from; i < to; i++) steps++;
    return steps;
}

int main() {
    int total = Visit(3);
    int more = Steps(2, 9);
    if (total < more) total++;
    std::printf("%d %d\n", total, more);
    return 0;
}
