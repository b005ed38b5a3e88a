#pragma once

// Each benchmark program defines this: it registers its benchmarks (addWork...) once the mode is known.
#include <functional>

namespace zitra::bench {
void registerBenchmarks();

// Runs `cleanUp` once every benchmark has run, before the program's database is dropped: for databases a
// benchmark made beside it.
void atBenchmarksEnd(std::function<void()> cleanUp);
}  // namespace zitra::bench
