#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "db/database.h"

// The loaded markers of the packed pallets (YUKLEMEFISNO, YUKLEMETARIHI of the type-20 weighing rows, found
// by company and barcode): written only by the loading slip's save and delete, inside their transaction.
namespace zitra::loading {

// Marks every pallet of `barcodes` loaded on slip `number` on `date` and unmarks the ones the slip had marked
// that are no longer among them, the pallets locked in their weighing order. A pallet another slip loaded
// refuses it: the refusal's text, with nothing written.
std::optional<QString> markPallets(db::Database& db, const QString& company, double number, const QDate& date,
                                   const QStringList& barcodes);

// Every pallet marked with the slip's number is loaded on none again.
void unmarkPallets(db::Database& db, const QString& company, double number);

}  // namespace zitra::loading
