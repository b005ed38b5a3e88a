/*
 * Each lookup binds company and code as parameters and takes the first row; an unknown code gives
 * nullopt, so a caller can tell a missing card from one whose columns are empty.
 */
#include "weighing/pallet_cards.h"

namespace zitra::weighing {

std::optional<QVariantMap> palletStockCard(db::Database& db, const QString& company, const QString& code) {
    const auto rows = db.rows(
        QStringLiteral("SELECT KODU, ADI, NETAGIRLIK FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
        {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<QVariantMap> palletAccount(db::Database& db, const QString& company, const QVariant& code) {
    const auto rows =
        db.rows(QStringLiteral("SELECT FIRMAADI, AFIRKOD FROM firma WHERE SIRKOD = ? AND FIRKOD = ? LIMIT 1"),
                {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace zitra::weighing
