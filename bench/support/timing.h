#pragma once

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <functional>
#include <string>

namespace zitra::bench {

// Smoke mode: one iteration of each benchmark at a small size, to prove they still run; nothing is timed.
bool smokeMode();
void setSmokeMode(bool smoke);

// Whether any benchmark failed (threw, or found the seeded data wrong); the program then exits non-zero.
bool anyFailed();

// One benchmark: its work as the table names it, its size, and how many timed iterations it takes.
struct Work {
    std::string name;
    std::string size;
    int iterations = 20;
    // Each timed run also counts the statements the benchmark database's session sent; the counter
    // "statements" is the last run's (the first may fill what the data layer keeps per connection).
    bool countsStatements = false;
    // Untimed runs of the iteration before the timed ones, so the first timed run does not read the pages a
    // search or a scan walks from disk.
    int warmUps = 0;
};

// Registers a benchmark whose every iteration is timed on its own, so the table can show the median and the
// 95th percentile (counters "median" and "p95", seconds). `setUp` runs once before the loop (seeding, fresh
// context) and is not timed; each iteration runs `prepare` untimed, then `body` timed. An exception from
// any of them fails the benchmark and the program.
using Step = std::function<void()>;
benchmark::internal::Benchmark* addWork(const Work& work, std::function<void(benchmark::State&)> setUp,
                                        Step body, Step prepare = {});

// Registers a work and its floor (the benchmark named after the work with " floor"), timed in turn: each of
// the work's iterations runs the work, then the floor, so that a load coming and going on a shared machine
// weighs on both alike (timed one after the other, each in a block of its own, the same code read anywhere
// from half to 1.7 times its floor on a loaded machine). The floor's benchmark reports the runs taken beside
// the work; run without the work (a filter that leaves the work out), it times the floor alone. `prepare`
// runs untimed before each of the two.
void addWorkBesideFloor(const Work& work, std::function<void(benchmark::State&)> setUp, Step body, Step floor,
                        Step prepare = {});

// A timed step of an iteration made of several parts: only what runs inside time() is counted.
class PartTimer {
  public:
    void time(const Step& part);
    double seconds() const { return seconds_; }
    // The program's own CPU time in the timed parts.
    double cpu() const { return cpu_; }
    // The statements the timed parts sent, when the work counts them (-1 when it does not).
    void countStatements() { statements_ = 0; }
    qlonglong statements() const { return statements_; }

  private:
    double seconds_ = 0;
    double cpu_ = 0;
    qlonglong statements_ = -1;
};

// Registers a benchmark whose iteration times only the parts it hands to the timer.
benchmark::internal::Benchmark* addPartlyTimedWork(const Work& work,
                                                   std::function<void(benchmark::State&)> setUp,
                                                   std::function<void(PartTimer&)> iteration);

}  // namespace zitra::bench
