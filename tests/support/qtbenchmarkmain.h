/*
 * Defines a macro that expands to a whole main(), so a benchmark program names it once at file
 * scope.
 */
#pragma once
// main() of a benchmark program that needs a QApplication (widgets, timers):
// runs offscreen unless another platform is asked for; an unknown option is
// reported and ends the program.
#include <QApplication>
#include <benchmark/benchmark.h>

// The platform variable must be set before QApplication is built, since its constructor loads the
// platform plugin. QApplication takes the options it knows out of argc and argv first, then
// benchmark::Initialize takes its own flags; whatever remains is unknown to both, and
// ReportUnrecognizedArguments returns true for it, which ends the program with 1.
#define BX_QT_BENCHMARK_MAIN()                                                                                       \
    int main(int argc, char** argv)                                                                                  \
    {                                                                                                                \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                          \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                 \
        QApplication app(argc, argv);                                                                                \
        benchmark::Initialize(&argc, argv);                                                                          \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                                      \
            return 1;                                                                                                \
        benchmark::RunSpecifiedBenchmarks();                                                                         \
        benchmark::Shutdown();                                                                                       \
        return 0;                                                                                                    \
    }
