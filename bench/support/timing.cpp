/*
 * Registers benchmarks with manual timing and turns their samples into median, 95th percentile and
 * CPU counters. An iteration hands its measured parts to a timer, whose totals become the
 * iteration's time; setup, preparation and warm-ups stay outside the samples. A work can also be
 * paired with a floor that is timed in the same iterations and reported later from the stored
 * samples. Exceptions are caught per benchmark and remembered in a program-wide flag, so the
 * remaining benchmarks still run.
 */
#include "support/timing.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <vector>

#include <time.h>

#include "db/db_error.h"
#include "support/bench_context.h"

namespace zitra::bench {

namespace {

bool g_smoke = false;
bool g_failed = false;

using Clock = std::chrono::steady_clock;

// The CPU time this program has spent so far (the server's is its own process's).
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double elapsed(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Nearest-rank percentile of the sorted samples.
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty())
        return 0;
    // For 20 samples and p = 0.95 the rank is 19, which is index 18. The clamp keeps the rank at 1
    // or more, so p = 0 gives the smallest sample.
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// Needs sorted input. An even count averages the middle pair, so 20 samples use indexes 9 and 10.
double median(const std::vector<double>& sorted) {
    if (sorted.empty())
        return 0;
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

void fail(benchmark::State& state, const std::string& what) {
    g_failed = true;
    std::cerr << "benchmark failed: " << what << '\n';
    state.SkipWithError(what.c_str());
}

// Runs the benchmark's loop; any exception fails it instead of ending the program.
void guarded(benchmark::State& state, const std::function<void(benchmark::State&)>& run) {
    try {
        run(state);
    } catch (const db::DbError& error) {
        fail(state, error.message().toStdString());
    } catch (const std::exception& error) {
        fail(state, error.what());
    }
}

void report(benchmark::State& state, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    state.counters["median"] = median(samples);
    state.counters["p95"] = percentile(samples, 0.95);
}

// Smoke mode is read here, at registration, for the iteration count, so it has to be set before
// benchmarks are added.
benchmark::internal::Benchmark* registered(const Work& work, benchmark::internal::Benchmark* benchmark) {
    return benchmark->UseManualTime()
        ->Iterations(g_smoke ? 1 : work.iterations)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

bool smokeMode() {
    return g_smoke;
}

void setSmokeMode(bool smoke) {
    g_smoke = smoke;
}

bool anyFailed() {
    return g_failed;
}

// Adds to the totals, so one iteration may time several parts. The counter is read outside the
// clocked span to keep its query out of the time. If `part` throws, nothing is added.
void PartTimer::time(const Step& part) {
    const qlonglong sent = statements_ >= 0 ? sentStatements() : 0;
    const auto start = Clock::now();
    const double cpuStart = processCpuSeconds();
    part();
    cpu_ += processCpuSeconds() - cpuStart;
    seconds_ += elapsed(start);
    // With a first reading of 100 and three statements sent by the part, the second reading is
    // 104, and 104 - 100 - 1 leaves 3.
    if (statements_ >= 0)
        statements_ += sentStatements() - sent - 1;  // less the reading of the counter itself
}

benchmark::internal::Benchmark* addPartlyTimedWork(const Work& work,
                                                   std::function<void(benchmark::State&)> setUp,
                                                   std::function<void(PartTimer&)> iteration) {
    auto run = [work, setUp, iteration](benchmark::State& state) {
        // The size first, so a failure is reported on its work's row.
        state.SetLabel(work.size);
        guarded(state, [&](benchmark::State& s) {
            if (setUp)
                setUp(s);
            for (int i = 0; i < (g_smoke ? 0 : work.warmUps); ++i) {
                // A fresh timer that is then dropped keeps the warm-up out of the samples, though
                // the iteration takes the same path as a timed one.
                PartTimer untimed;
                iteration(untimed);
            }
            std::vector<double> samples, cpus;
            qlonglong statements = -1;
            for (auto _ : s) {
                PartTimer timer;
                if (work.countsStatements)
                    timer.countStatements();
                iteration(timer);
                // The benchmarks use manual time, so the library takes this value and not the
                // length of the loop body.
                s.SetIterationTime(timer.seconds());
                samples.push_back(timer.seconds());
                cpus.push_back(timer.cpu());
                statements = timer.statements();
            }
            report(s, std::move(samples));
            // What of the time the program itself worked, beside the server and the wait for it.
            std::sort(cpus.begin(), cpus.end());
            s.counters["cpu_median"] = median(cpus);
            if (statements >= 0)
                s.counters["statements"] = double(statements);
        });
    };
    return registered(work, benchmark::RegisterBenchmark(work.name.c_str(), run));
}

benchmark::internal::Benchmark* addWork(const Work& work, std::function<void(benchmark::State&)> setUp,
                                        Step body, Step prepare) {
    return addPartlyTimedWork(work, std::move(setUp), [body, prepare](PartTimer& timer) {
        if (prepare)
            prepare();
        timer.time(body);
    });
}

// The work is registered before its floor, and its iterations fill the store that the floor's
// benchmark reads afterwards.
void addWorkBesideFloor(const Work& work, std::function<void(benchmark::State&)> setUp, Step body, Step floor,
                        Step prepare) {
    struct Beside {
        std::vector<double> samples;
        std::vector<double> cpus;
    };
    // Both registered functions run after this one has returned, so they share ownership of the
    // store.
    auto beside = std::make_shared<Beside>();
    addPartlyTimedWork(work, setUp, [beside, body, floor, prepare](PartTimer& timer) {
        if (prepare)
            prepare();
        timer.time(body);
        if (prepare)
            prepare();
        // A separate timer keeps the floor's time out of the work's own result.
        PartTimer floorTimer;
        floorTimer.time(floor);
        beside->samples.push_back(floorTimer.seconds());
        beside->cpus.push_back(floorTimer.cpu());
    });
    Work floorWork = work;
    floorWork.name += " floor";
    floorWork.countsStatements = false;
    auto run = [floorWork, setUp, floor, prepare, beside](benchmark::State& state) {
        state.SetLabel(floorWork.size);
        // The work's warm-ups ran the floor too, untimed runs the floor's own samples leave out.
        const std::size_t untimed = g_smoke ? 0 : static_cast<std::size_t>(floorWork.warmUps);
        // With 5 warm-ups and 20 iterations the store must hold 25 entries. Fewer mean that the
        // work was left out or broke off, and the floor is then timed afresh below.
        if (beside->samples.size() >=
            untimed + static_cast<std::size_t>(g_smoke ? 1 : floorWork.iterations)) {
            std::vector<double> samples(beside->samples.begin() + static_cast<std::ptrdiff_t>(untimed),
                                        beside->samples.end());
            std::vector<double> cpus(beside->cpus.begin() + static_cast<std::ptrdiff_t>(untimed),
                                     beside->cpus.end());
            std::size_t i = 0;
            // Replays the stored times without running the floor again; min() keeps the index on
            // the last sample if the loop should go on longer.
            for (auto _ : state) state.SetIterationTime(samples[std::min(i++, samples.size() - 1)]);
            report(state, samples);
            std::sort(cpus.begin(), cpus.end());
            state.counters["cpu_median"] = median(cpus);
            return;
        }
        guarded(state, [&](benchmark::State& s) {
            // The work may not have run in this program, so the floor needs the setup itself.
            if (setUp)
                setUp(s);
            for (int i = 0; i < (g_smoke ? 0 : floorWork.warmUps); ++i) {
                if (prepare)
                    prepare();
                floor();
            }
            std::vector<double> samples, cpus;
            for (auto _ : s) {
                if (prepare)
                    prepare();
                PartTimer timer;
                timer.time(floor);
                s.SetIterationTime(timer.seconds());
                samples.push_back(timer.seconds());
                cpus.push_back(timer.cpu());
            }
            report(s, std::move(samples));
            std::sort(cpus.begin(), cpus.end());
            s.counters["cpu_median"] = median(cpus);
        });
    };
    registered(floorWork, benchmark::RegisterBenchmark(floorWork.name.c_str(), run));
}

}  // namespace zitra::bench
