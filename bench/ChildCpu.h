#pragma once

#include <sys/resource.h>

// The processor time of this process's finished children (a baseline program
// run through QProcess), in seconds: the benchmark's own CPU column leaves
// them out, and on a busy machine CPU times compare more fairly than wall
// times.
inline double childProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
