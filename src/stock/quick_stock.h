#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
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

}  // namespace zitra::stock
