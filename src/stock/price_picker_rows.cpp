#include "stock/price_picker_rows.h"

namespace zitra::stock {

namespace {

struct PriceColumn {
    const char* label;
    const char* column;
};

constexpr PriceColumn kLocal[] = {
    {"Alış Fiyatı", "ALISFIYAT"},
    {"Son Alış Fiyatı", "SONALISFIYATI"},
    {"Son Net Alış Fiyatı", "SONNETALISFIYATI"},
    {"Ortalama Alış Fiyatı", "ORTALISFIYATI"},
    {"1. Satış Fiyatı", "SFIYAT1"},
    {"2. Satış Fiyatı", "SFIYAT2"},
    {"3. Satış Fiyatı", "SFIYAT3"},
    {"Son Satış Fiyatı", "SONSATISFIYATI"},
    {"Son Net Satış Fiyatı", "SONNETSATISFIYATI"},
    {"Ortalama Satış Fiyatı", "ORTSATISFIYATI"},
};

constexpr PriceColumn kForeign[] = {
    {"1. Satış Fiyatı", "USDSATIS"},
    {"2. Satış Fiyatı", "USDSATIS2"},
    {"3. Satış Fiyatı", "USDSATIS3"},
    {"Ortalama Satış Fiyatı", "ORTSATISFIYATIDVZ"},
};

}  // namespace

bool isLocalCurrency(const QString& currency, const QString& localCurrency) {
    return currency == QLatin1String("YTL") || (!localCurrency.isEmpty() && currency == localCurrency);
}

std::optional<std::vector<PriceRow>> pricePickerRows(db::Database& db, const QString& company, int period,
                                                     int periodCode, const QString& code,
                                                     bool localCurrency) {
    const auto rows = db.rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND KODU = ? AND DONEM = ? "
                                             "AND DONEMKODU = ? LIMIT 1"),
                              {company, code, period, periodCode});
    if (rows.empty())
        return std::nullopt;
    std::vector<PriceRow> prices;
    const auto add = [&](const auto& columns) {
        for (const PriceColumn& column : columns)
            prices.push_back({QString::fromUtf8(column.label),
                              rows.front().value(QString::fromLatin1(column.column)).toDouble()});
    };
    if (localCurrency)
        add(kLocal);
    else
        add(kForeign);
    return prices;
}

}  // namespace zitra::stock
