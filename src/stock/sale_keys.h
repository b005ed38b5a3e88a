#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::stock {

// The stock cards bound to the product keys of the touch-screen retail slip (`etiketlituslar`).

// Gives a company that has no key rows yet one row per reference key (`etiket`), in the reference order,
// all in one transaction; a company with any key row gets none. Returns the rows created.
int seedSaleKeys(db::Database& db, const QString& company);
// The company's key rows in key order: SIRA, ETIKETKODU, KODU, ADI, BIRIM.
std::vector<QVariantMap> saleKeys(db::Database& db, const QString& company);
// Writes the typed stock columns (KODU, ADI, BIRIM) of one key.
void writeSaleKey(db::Database& db, const QString& company, const QString& key, const QVariantMap& typed);
// What a key takes from the company's stock card with that code: KODU, ADI and BIRIM.
std::optional<QVariantMap> saleKeyCard(db::Database& db, const QString& company, const QString& code);

}  // namespace zitra::stock
