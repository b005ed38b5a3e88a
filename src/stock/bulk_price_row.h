#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "db/database.h"

namespace zitra::stock {

// Columns the bulk price grid writes back; the code (documents find cards by it) and the stock on hand are
// not among them.
const QStringList& bulkPriceEditableColumns();

// Writes the edited columns of one card (found by `SIRA`) in one transaction, through the card's price rules:
// the sale prices without VAT follow the typed with-VAT ones, `USDALIS` follows a changed `ALISFIYAT`, and a
// changed purchase or first sale price stamps `FDTARIH` and `USER`. Gives the refusal message when the card's
// VAT status is not one the rules know (nothing is written), else nothing.
std::optional<QString> writeBulkPriceRow(db::Database& db, const QString& company, double sira,
                                         const QVariantMap& edited, const QString& user, const QDate& today);

// Marks the cards active in one transaction; gives how many changed.
int markCardsActive(db::Database& db, const QString& company, const QList<double>& siras);

}  // namespace zitra::stock
