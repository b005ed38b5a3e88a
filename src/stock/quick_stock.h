#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::stock {

// The columns of a card the quick definition's grids show, in their order.
const QStringList& quickStockColumns();

struct QuickSaveResult {
    QString refusal;  // the message when a code is on file already; nothing was written then
    int inserted = 0;
};

// Inserts the typed cards in one transaction. Rows without a code (or coded "0") are dropped, a code typed
// twice makes one card, and a code on file refuses the whole save. A new card gets the currency "TL", its
// with-VAT prices by the card's rule for an empty VAT status and its purchase price without VAT.
QuickSaveResult saveQuickStockCards(db::Database& db, const QString& company,
                                    const std::vector<QVariantMap>& rows);

// Writes the typed columns of a stored card (found by `SIRA`) in one transaction; the code is never written.
// Each typed price keeps its pair whole by the card's VAT rule (a sale price without VAT gives the one with
// VAT, the purchase price gives `USDALIS`), and a changed purchase or first sale price stamps `FDTARIH` and
// `USER` as the card's save does. Gives the refusal message when the card's VAT status is not one the rules
// know (nothing is written).
std::optional<QString> writeQuickStockRow(db::Database& db, const QString& company, double sira,
                                          const QVariantMap& typed, const QString& user, const QDate& today);

}  // namespace zitra::stock
