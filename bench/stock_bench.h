#pragma once

#include <QString>

// The stock benchmarks share one database: cards, movement lines and main groups seeded in bulk.
namespace zitra::bench {

struct StockSizes {
    int cards = 0;
    int lines = 0;
    int groups = 0;
    QString label;  // as the table shows the size
};

// 100,000 cards and 1,000,000 movement lines; a small set in smoke mode.
const StockSizes& stockSizes();
// Seeds the database with stockSizes() on the first call (not timed: benchmarks call it in their set-up).
void seedStockDatabase();

void registerCardSave();
void registerPickList();
void registerCodeTable();

}  // namespace zitra::bench
