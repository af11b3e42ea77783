#pragma once
// A broken property ends the fuzz run with its name, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

inline void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}
