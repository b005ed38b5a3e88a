#pragma once

#include <QString>
#include <QStringList>

#include "db/database.h"

namespace zitra::stock {

// Which running totals of the stock card a line moves: what came in (GIRMIK and its values), what went out
// (CIKMIK and its values), or none.
enum class CardSide { None, Entry, Exit };

// The one rule by which the stock cards' running totals move (the documents' lines, the card's own opening
// lines, the costing): the assignments of an update of the cards, joined as `s` to a table `d` of deltas `DQ`
// (quantity), `DV` (value) and `DC` (currency value). The side's totals move by the deltas (an empty total
// counting as 0) and are kept at four decimals, the ten-thousandths money counts in; the balance MEVCUT =
// DEVREDEN + GIRMIK - CIKMIK at four decimals, the moved side's averages (value / quantity, 0 without a
// quantity) and, while the balance is not 0, the stock value at the average purchase price follow from the
// moved totals. No expression reads a column another one writes, so an update may set further columns of its
// own beside them.
QStringList cardMoveAssignments(CardSide side);  // Entry or Exit

// What moves on one card.
struct StockCardDelta {
    double quantity = 0;
    double value = 0;
    double currencyValue = 0;
};

// Moves the company's stock card of row number `sira` by the delta on `side`, by the rule above, locking it.
// Runs inside the caller's transaction.
void moveStockCard(db::Database& db, const QString& company, double sira, CardSide side,
                   const StockCardDelta& delta);

}  // namespace zitra::stock
