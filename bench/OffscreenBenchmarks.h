#pragma once

#include "OffscreenHome.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// The main of a bench that drives the program's windows: the registered
// benchmarks run in an offscreen application with a private home;
// `dropWindows` lets go of the windows they kept before the application goes.
inline int runOffscreenBenchmarks(int argc, char** argv,
                                  const std::function<void()>& dropWindows = {}) {
    const OffscreenHome home;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (dropWindows)
        dropWindows();
    return 0;
}
