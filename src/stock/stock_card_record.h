#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "db/database.h"

namespace zitra::stock {

// The stock card as the editor holds it: the `stok` columns by name. Lists that load a card into the editor
// copy a row read with stockCardColumns() in that order.
using StockCard = QVariantMap;

// A column of a card or line read as a number or a text (empty values give 0 and "").
inline double num(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toDouble();
}
inline QString text(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toString();
}

// The 123 columns of the card's edit record, in the order every list relies on, and after them the
// change counter the card window checks its save and delete against.
const QStringList& stockCardColumns();
// The running totals: changed by documents and by the card's opening lines through deltas only, never written
// back from what the editor read.
const QStringList& stockCardTotalColumns();
// Number columns of the card (everything else is text, a date or the picture).
bool isNumberColumn(const QString& column);

// A fresh card: type "TİCARİ MAL", status "Aktif", row number 0, every other column empty.
StockCard freshStockCard();
// A fresh card started for a code the user typed: currency of the company and unit "ADET".
StockCard newStockCard(const QString& localCurrency);

std::optional<StockCard> findStockCardByCode(db::Database& db, const QString& company, const QString& code);
std::optional<StockCard> findStockCardBySira(db::Database& db, const QString& company, double sira);

// The card's balance: both quantities rounded to four decimals (ties to even) before the subtraction.
double balanceQuantity(double quantityIn, double quantityOut);

// The select list of the card columns, each quoted ("`SIRA`, `SIRKOD`, ...").
QString quotedColumnList(const QStringList& columns);

}  // namespace zitra::stock
