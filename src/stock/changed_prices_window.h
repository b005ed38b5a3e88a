#pragma once

#include <QDate>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "session/form_registry.h"

namespace zitra::stock {

inline constexpr const char* kChangedPricesClass = "Tdegisenfiyatlar";

// Cards of the company whose prices changed between the dates (both inclusive), by row number.
std::vector<QVariantMap> changedPriceCards(db::Database& db, const QString& company, const QDate& from,
                                           const QDate& to);

void registerChangedPricesForm(session::FormRegistry& registry);

}  // namespace zitra::stock
