#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounts {

inline constexpr double kRetailSlipType = 100;

// The retail slips of the company rung up on a register for a named customer (an account and a register
// receipt number), dated from `from` to `to` both included, by date, each with its type's name as
// ISLEMTURU. The type names are joined where there are any: a database without them still lists its slips.
std::vector<QVariantMap> posRegisterSales(db::Database& db, const QString& company, const QDate& from,
                                          const QDate& to);

// "POS KASA SATIŞLARI".
void registerPosSalesList(session::FormRegistry& registry);

}  // namespace zitra::accounts
