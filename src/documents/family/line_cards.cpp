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
    // The branches carry only the code (their indexes hold it), so the server ranks a few short rows in
    // memory and reads the one card found by its key.
    static const QString probes = [] {
        QStringList branches{
            QStringLiteral("(SELECT 0 AS zitra_rank, KODU FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1)"),
            QStringLiteral(
                "(SELECT 1 AS zitra_rank, KODU FROM stok WHERE SIRKOD = ? AND BARKODU = ? LIMIT 1)")};
        for (int n = 1; n <= 10; ++n)
            branches << QStringLiteral(
                            "(SELECT %1 AS zitra_rank, KODU FROM stok WHERE SIRKOD = ? AND "
                            "BARKODU%2 = ? LIMIT 1)")
                            .arg(n + 1)
                            .arg(n);
        return QStringLiteral(
                   "SELECT s.* FROM (%1 ORDER BY zitra_rank LIMIT 1) f JOIN stok s ON s.SIRKOD = ? AND "
                   "s.KODU = f.KODU")
            .arg(branches.join(QStringLiteral(" UNION ALL ")));
    }();
    QVariantList params{company, typed, company, digits->toDouble()};
    for (int n = 1; n <= 10; ++n) params << company << *digits;
    params << company;
    if (auto card = first(db.rows(probes, params)))
        return card;
    // Text barcodes written with other leading zeros, compared as whole numbers: a scan of the company's
    // cards, taken only on the way to the question to add a card, and in one statement. The first column
    // that matches decides, as the indexed probes do; within it the first card by code.
    static const QString scan = [] {
        QStringList ranks;
        for (int n = 1; n <= 10; ++n)
            ranks << QStringLiteral(
                         "WHEN TRIM(BARKODU%1) REGEXP '^[0-9]+$' AND CAST(TRIM(BARKODU%1) AS "
                         "DECIMAL(65, 0)) = CAST(? AS DECIMAL(65, 0)) THEN %1")
                         .arg(n);
        return QStringLiteral(
                   "SELECT * FROM (SELECT CASE %1 END AS zitra_rank, s.* FROM stok s WHERE "
                   "SIRKOD = ?) c WHERE zitra_rank IS NOT NULL ORDER BY zitra_rank, KODU LIMIT 1")
            .arg(ranks.join(u' '));
    }();
    QVariantList scanParams;
    for (int n = 1; n <= 10; ++n) scanParams << *digits;
    scanParams << company;
    return first(db.rows(scan, scanParams));
}

std::optional<Card> findServiceCard(db::Database& db, const QString& company, const QString& typed) {
    return first(db.rows(QStringLiteral("SELECT * FROM hizmetkarti WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                         {company, typed}));
}

}  // namespace zitra::documents
