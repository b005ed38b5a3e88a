#pragma once

#include <benchmark/benchmark.h>

#include <string>

// The costing program's database: 100,000 cards (200 in the smoke run) with a million stock-document lines
// and 100,000 open dispatch-note lines spread over them, seeded once.
namespace zitra::bench {

int rebuildCards();
// "100,000 cards, 1,000,000 + 100,000 lines"
std::string rebuildSize();
void setUpRebuild(benchmark::State& state);

// A 50-line save meanwhile the stock-card totals rebuild runs, and the same save alone.
void registerWaitingSave();

}  // namespace zitra::bench
