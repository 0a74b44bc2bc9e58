#pragma once

#include <cstdio>
#include <cstdlib>

// A promise that must hold for any input: a broken one aborts with a message
// on stderr, so the fuzzer keeps the input that broke it.
inline void require(bool holds, const char* promise) {
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}
