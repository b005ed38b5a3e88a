/*
 * Creates a company's key rows from the reference table etiket, reads them back, updates their
 * stock columns and looks up the stock card that fills them. seedSaleKeys has to come first for a
 * new company, since writeSaleKey only updates and adds no missing row.
 */
#include "stock/sale_keys.h"

#include <QStringList>

#include "db/db_error.h"
#include "db/row_probe.h"
#include "db/transaction.h"

namespace zitra::stock {

int seedSaleKeys(db::Database& db, const QString& company) {
    try {
        db::Transaction transaction(db);
        if (db::anyRow(db, QStringLiteral("etiketlituslar WHERE SIRKOD = ?"), {company}))
            return 0;
        // The new rows get company, key and order only; the stock columns are left for
        // writeSaleKey.
        const int created =
            db.execAffected(QStringLiteral("INSERT INTO etiketlituslar (SIRKOD, ETIKETKODU, SIRA) "
                                           "SELECT ?, KODU, SIRA FROM etiket ORDER BY SIRA"),
                            {company});
        transaction.commit();
        return created;
    } catch (const db::DbError& error) {
        // Another user's first listing created the rows meanwhile: they are the company's rows.
        if (error.isDuplicateKey())
            return 0;
        throw;
    }
}

std::vector<QVariantMap> saleKeys(db::Database& db, const QString& company) {
    return db.rows(
        QStringLiteral("SELECT SIRA, ETIKETKODU, KODU, ADI, BIRIM FROM etiketlituslar WHERE SIRKOD = ? "
                       "ORDER BY SIRA, ETIKETKODU"),
        {company});
}

void writeSaleKey(db::Database& db, const QString& company, const QString& key, const QVariantMap& typed) {
    QStringList sets;
    QVariantList values;
    // Only these columns can reach the SET list; other fields in typed are ignored. With KODU and
    // BIRIM typed the list is "KODU = ?, BIRIM = ?" and the values are the code, the unit, then
    // company and key.
    for (const char* column : {"KODU", "ADI", "BIRIM"}) {
        const auto value = typed.constFind(QString::fromLatin1(column));
        if (value == typed.cend())
            continue;
        sets << QString::fromLatin1(column) + QStringLiteral(" = ?");
        values << *value;
    }
    // Without a typed stock column the UPDATE would have an empty SET list.
    if (sets.isEmpty())
        return;
    db.exec(QStringLiteral("UPDATE etiketlituslar SET %1 WHERE SIRKOD = ? AND ETIKETKODU = ?")
                .arg(sets.join(", ")),
            values + QVariantList{company, key});
}

std::optional<QVariantMap> saleKeyCard(db::Database& db, const QString& company, const QString& code) {
    if (code.isEmpty())
        return std::nullopt;
    const auto rows = db.rows(
        QStringLiteral("SELECT KODU, ADI, BIRIM FROM stok WHERE SIRKOD = ? AND KODU = ?"), {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace zitra::stock
