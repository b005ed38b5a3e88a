#pragma once

#include <QVariantMap>
#include <optional>

#include "db/database.h"

// The cards a pallet window takes a typed code's names from.
namespace zitra::weighing {

// The stock card of the code: KODU, ADI and NETAGIRLIK (the tare of a pallet or crate kind).
std::optional<QVariantMap> palletStockCard(db::Database& db, const QString& company, const QString& code);
// The account of the code: FIRMAADI and AFIRKOD (its alternative code).
std::optional<QVariantMap> palletAccount(db::Database& db, const QString& company, const QVariant& code);

}  // namespace zitra::weighing
