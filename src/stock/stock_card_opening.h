#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "db/database.h"
#include "stock/stock_card_record.h"

namespace zitra::stock {

// One opening line of a card: a `stkdet` row of type 15 by column name. MALKODUTEMP empty = never saved.
using OpeningLine = QVariantMap;

inline constexpr double kOpeningType = 15;

QList<OpeningLine> readOpeningLines(db::Database& db, const QString& company, const QString& code);
// A line the user starts in the grid: the quantity in the card's main unit, dated today.
OpeningLine newOpeningLine(double quantity, const QDate& today);

// How many main units one unit of the line holds (1 for the main unit and for a unit the card does not have).
double unitMultiplier(const StockCard& card, const QString& unit);

// What the card's opening lines add to its entry totals since their last save.
struct EntryDelta {
    double quantity = 0;
    double value = 0;
    double foreignValue = 0;
};

// Writes the card's opening lines and returns the change they make to its entry totals. The last-saved values
// are taken from the stored lines of this card (locked), not from what the grid read at opening, so a line is
// never counted twice. A line held as saved that the store no longer has (removed in another window) is
// dropped, not written again. Runs inside the caller's transaction; `lines` get their row numbers and
// last-saved values.
EntryDelta writeOpeningLines(db::Database& db, const QString& company, const StockCard& card,
                             QList<OpeningLine>& lines);

// Moves the stored card's entry totals by the delta, by the stock cards' one rule (moveStockCard): the
// balance, the averages and the balance values follow from the moved totals. Runs inside the caller's
// transaction.
void applyEntryDelta(db::Database& db, const QString& company, double sira, const EntryDelta& delta);

// A save of the card whose commit went unanswered was found stored: the opening lines it inserted are the
// card's stored lines the window does not hold yet, in the order they were inserted, and they become the
// window's new lines in order (their numbers and saved values), so the next save writes over them instead of
// inserting them again. What the window's lines hold now (a quantity changed since) stays.
void adoptOpeningLinesSavedWith(db::Database& db, const QString& company, const QString& code,
                                QList<OpeningLine>& lines);

// "Devir Sil": deletes the stored line of this card and takes what it had added off the card, in one
// transaction. A line that was never saved, or is no longer in the store, is not found; false then, and
// nothing changes (another card's line that took its number is never touched).
bool removeOpeningLine(db::Database& db, const QString& company, const QString& code, double lineSira);

}  // namespace zitra::stock
