#pragma once

// Each benchmark program defines this: it registers its benchmarks (addWork...) once the mode is known.
namespace zitra::bench {
void registerBenchmarks();
}
