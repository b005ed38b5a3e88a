// The main of every benchmark program: an offscreen Qt application, the smoke switch, Google Benchmark's own
// arguments, and the program's database dropped at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>
#include <iostream>
#include <vector>

#include "support/bench_main.h"
#include "support/timing.h"
#include "testing/test_database.h"
#include "ui/application_start.h"

namespace {

std::vector<std::function<void()>>& cleanUps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

}  // namespace

void zitra::bench::atBenchmarksEnd(std::function<void()> cleanUp) {
    cleanUps().push_back(std::move(cleanUp));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<char*> args;
    bool smoke = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else
            args.push_back(argv[i]);
    }
#ifndef NDEBUG
    // Figures of an unoptimised build say nothing about the product; only the smoke run may use one.
    if (!smoke) {
        std::cerr << "This is a Debug build: benchmarks are timed only in an optimised build (bench/run), "
                     "or run once with --smoke.\n";
        return 2;
    }
#endif
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication app(count, args.data());
    zitra::ui::startApplication();
    zitra::bench::setSmokeMode(smoke);
    zitra::bench::registerBenchmarks();
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& cleanUp : cleanUps()) cleanUp();
    zitra::testing::dropTestDatabase();
    return zitra::bench::anyFailed() ? 1 : 0;
}
