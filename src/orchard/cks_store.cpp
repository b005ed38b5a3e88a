#include "orchard/cks_store.h"

#include "db/column_widths.h"
#include "db/header_reservation.h"
#include "db/transaction.h"

namespace zitra::orchard {

namespace {

// What a row writes besides its company; IDNO comes from the store.
const QStringList& cksWrittenColumns() {
    static const QStringList columns = QStringLiteral(
                                           "SOZLESMENO CARIKODU CARIUNVANI MALKODU MALADI MIKTAR TUTAR "
                                           "CKSNO ACIKLAMA")
                                           .split(QLatin1Char(' '));
    return columns;
}

QVariantMap cksWrittenValues(db::Database& db, const QVariantMap& row) {
    QVariantMap values;
    for (const QString& column : cksWrittenColumns()) {
        const QVariant value = row.value(column);
        if (column == QLatin1String("SOZLESMENO") || column == QLatin1String("CARIKODU") ||
            column == QLatin1String("MIKTAR"))
            values.insert(column, value.isNull() || value.toString().isEmpty() ? 0.0 : value.toDouble());
        else if (value.isNull())
            values.insert(column, QVariant(QMetaType(QMetaType::QString)));
        else
            values.insert(column, db::fitToColumn(db, QStringLiteral("cks"), column, value.toString()));
    }
    return values;
}

}  // namespace

const QStringList& cksColumns() {
    static const QStringList columns =
        QStringList{QStringLiteral("IDNO"), QStringLiteral("SIRKOD")} + cksWrittenColumns();
    return columns;
}

std::vector<QVariantMap> contractCksRows(db::Database& db, const QString& company, double contractNumber) {
    return db.rows(QStringLiteral("SELECT %1 FROM cks WHERE SIRKOD = ? AND SOZLESMENO = ? ORDER BY IDNO")
                       .arg(cksColumns().join(QStringLiteral(", "))),
                   {company, contractNumber});
}

qlonglong saveCksRow(db::Database& db, const QString& company, const QVariantMap& row) {
    QVariantMap values = cksWrittenValues(db, row);
    const qlonglong id = row.value(QStringLiteral("IDNO")).toLongLong();
    db::Transaction transaction(db);
    const bool onFile =
        id > 0 &&
        !db.rows(QStringLiteral("SELECT IDNO FROM cks WHERE SIRKOD = ? AND IDNO = ? AND SOZLESMENO = ? "
                                "FOR UPDATE"),
                 {company, id, values.value(QStringLiteral("SOZLESMENO"))})
             .empty();
    qlonglong saved = id;
    if (onFile) {
        QStringList assignments;
        QVariantList params;
        for (const QString& column : cksWrittenColumns()) {
            assignments << column + QStringLiteral(" = ?");
            params << values.value(column);
        }
        db.exec(QStringLiteral("UPDATE cks SET %1 WHERE SIRKOD = ? AND IDNO = ?")
                    .arg(assignments.join(QStringLiteral(", "))),
                params + QVariantList{company, id});
    } else {
        values.insert(QStringLiteral("SIRKOD"), company);
        db::insertRow(db, QStringLiteral("cks"), QStringList{QStringLiteral("SIRKOD")} + cksWrittenColumns(),
                      values);
        saved = db.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    }
    transaction.commit();
    return saved;
}

bool deleteCksRow(db::Database& db, const QString& company, qlonglong id, double contractNumber) {
    if (id <= 0)
        return false;
    return db.execAffected(QStringLiteral("DELETE FROM cks WHERE SIRKOD = ? AND IDNO = ? AND SOZLESMENO = ?"),
                           {company, id, contractNumber}) > 0;
}

}  // namespace zitra::orchard
