#include "documents/family/line_cards.h"

#include "documents/family/line_entry.h"

namespace zitra::documents {

namespace {

std::optional<Card> first(const std::vector<QVariantMap>& rows) {
    if (rows.empty())
        return std::nullopt;
    Card card = rows.front();
    card.remove(QStringLiteral("zitra_rank"));
    return card;
}

}  // namespace

std::optional<Card> findStockCard(db::Database& db, const QString& company, const QString& typed) {
    const std::optional<QString> digits = barcodeDigits(typed);
    if (!digits) {
        return first(db.rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                             {company, typed}));
    }
    // One round trip, each branch on its own index; the rank keeps the order code, barcode, barcode 1 .. 10.
    QStringList branches{
        QStringLiteral("(SELECT 0 AS zitra_rank, s.* FROM stok s WHERE SIRKOD = ? AND KODU = ? LIMIT 1)"),
        QStringLiteral("(SELECT 1 AS zitra_rank, s.* FROM stok s WHERE SIRKOD = ? AND BARKODU = ? LIMIT 1)")};
    QVariantList params{company, typed, company, digits->toDouble()};
    for (int n = 1; n <= 10; ++n) {
        branches
            << QStringLiteral(
                   "(SELECT %1 AS zitra_rank, s.* FROM stok s WHERE SIRKOD = ? AND BARKODU%2 = ? LIMIT 1)")
                   .arg(n + 1)
                   .arg(n);
        params << company << *digits;
    }
    if (auto card = first(db.rows(
            branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY zitra_rank LIMIT 1"),
            params)))
        return card;
    // Text barcodes written with other leading zeros: compared as whole numbers, a scan of the company's
    // cards taken only on the way to the question to add a card.
    for (int n = 1; n <= 10; ++n) {
        const QString column = QStringLiteral("BARKODU%1").arg(n);
        auto card = first(
            db.rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND TRIM(%1) REGEXP '^[0-9]+$' AND "
                                   "CAST(TRIM(%1) AS DECIMAL(65, 0)) = CAST(? AS DECIMAL(65, 0)) LIMIT 1")
                        .arg(column),
                    {company, *digits}));
        if (card)
            return card;
    }
    return std::nullopt;
}

std::optional<Card> findServiceCard(db::Database& db, const QString& company, const QString& typed) {
    return first(db.rows(QStringLiteral("SELECT * FROM hizmetkarti WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                         {company, typed}));
}

}  // namespace zitra::documents
