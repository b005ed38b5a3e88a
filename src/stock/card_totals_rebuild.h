#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "db/database.h"
#include "stock/card_totals_move.h"

namespace zitra::stock {

// Where a counted line is kept: the stock documents' lines (stkdet) or the dispatch-note lines (irsstkdet),
// which count only while not invoiced (FATNO 0).
enum class LineTable { Documents, Notes };

struct TypeSide {
    int type = 0;  // FISTUR
    LineTable table = LineTable::Documents;
    CardSide side = CardSide::None;
};

// The one table of what each type's saved lines move on the stock cards; a type not listed moves nothing.
const std::vector<TypeSide>& cardSides();
CardSide cardSideOf(LineTable table, double type);

// The logged-in company and the period keys whose lines are counted.
struct RebuildScope {
    QString company;
    double period = 1;
    double periodCode = 1;
};

// (cards done, cards in all) after each batch.
using RebuildProgress = std::function<void(int done, int count)>;

struct RebuildResult {
    int cards = 0;       // cards rewritten
    int blankLines = 0;  // lines without code and name removed
};

// Rebuilds every stock card's running totals of the company from the counted lines of the period, the
// quantity in main units (MIKTAR x BIRIMMIKTARTEMP, 1 when that is 0) and the net value, as the saves move
// them. The cards go in code order, `batchSize` at a time: each batch locks only the cards it may write
// (those not already holding their totals) and writes them, at most `lockGroup` in one transaction, so a
// document saved meanwhile has either committed its lines before (they are summed) or waits for the lock of
// one group's few cards and moves the rebuilt totals by its delta afterwards. A group a save's deadlock
// rolled back runs again; when its attempts run out the conflict is thrown, the groups before it done.
//
// A test's hold inside every group of locked cards, after they are locked and before they are written (once
// after its read for a batch that writes none), with the batch's first and last code; empty in the programs.
using RebuildBatchHold = std::function<void(const QString& first, const QString& last)>;
RebuildBatchHold& rebuildBatchHold();

RebuildResult rebuildCardTotals(db::Database& db, const RebuildScope& scope,
                                const RebuildProgress& progress = {}, int batchSize = 250,
                                int lockGroup = 50);

}  // namespace zitra::stock
