#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "db/database.h"

namespace zitra::card_form {

// A card keyed by the company and a number the card proposes (no code typed): the number is read when the
// card opens, so another window may store a card under it meanwhile. A new card is therefore inserted under
// its number or, if that is taken, the next free one; only a card the window loaded (or stored itself)
// updates an existing row.
struct NumberedCardTable {
    QString table;              // the program's own table name
    QString numberColumn;       // e.g. IDNO
    QString companyColumn;      // e.g. SIRKOD
    QStringList columns;        // the columns the card writes besides the two key columns
    QStringList numberColumns;  // those of `columns` holding numbers: an empty one is inserted as 0
    // The next free number of the company (more than the table's own highest number where other tables
    // carry the numbers too).
    std::function<double(db::Database&, const QString& company)> nextNumber;
};

struct NumberedCard {
    QVariantMap record;      // the card's columns; the number column holds the number the card shows
    bool stored = false;     // the row was loaded from the store (or stored by this window)
    QVariant changeCounter;  // the stored row's change counter as the window read it
    qlonglong mark = 0;      // the change counter the store writes (db::saveMark); 0 draws one
};

// Writes the card in one transaction and gives the number it is stored under. A stored card updates its
// row (db::StaleWindow when another window changed it since, nothing written; a row deleted meanwhile is
// stored again under its number); a fresh one is inserted under its number, or the next free one when that
// was taken. The row's change counter becomes the card's mark. The record's columns are the table's, never
// input.
double storeNumberedCard(db::Database& db, const NumberedCardTable& table, const QString& company,
                         const NumberedCard& card);

// Deletes the stored card's row in one transaction (db::StaleWindow when another window changed it since);
// false when it was not there. A card never stored deletes nothing.
bool deleteNumberedCard(db::Database& db, const NumberedCardTable& table, const QString& company,
                        const NumberedCard& card);

// The table's highest number of the company plus one (1 for none).
double nextNumberOf(db::Database& db, const QString& table, const QString& numberColumn,
                    const QString& companyColumn, const QString& company);

}  // namespace zitra::card_form
