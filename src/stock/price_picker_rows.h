#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "db/database.h"

namespace zitra::stock {

struct PriceRow {
    QString label;  // "Fiyat Türü"
    double price = 0;
};

// True when the line's currency is the company's own: its name (`PARA` of the login state), or "YTL", the
// old name of the lira that older documents still carry.
bool isLocalCurrency(const QString& currency, const QString& localCurrency);

// The item's stored prices for the line's currency: ten local-currency prices, or four foreign-currency ones.
// Nothing when the company has no card of the code for the period.
std::optional<std::vector<PriceRow>> pricePickerRows(db::Database& db, const QString& company, int period,
                                                     int periodCode, const QString& code, bool localCurrency);

}  // namespace zitra::stock
