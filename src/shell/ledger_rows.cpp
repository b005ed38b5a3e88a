/*
 * Lists ledger movements waiting for approval and approves or deletes one of them, identifying it
 * by all its values as read. The maps from pendingMovements are meant to return unchanged as
 * `asRead`: a key added to such a map would become a condition too.
 */
#include "shell/ledger_rows.h"

#include <QHash>
#include <QStringList>

#include "db/transaction.h"

namespace zitra::shell {

namespace {

// The row's own columns as the condition; the names come from the server's result, never from input.
QString matchEveryColumn(const QVariantMap& asRead, QVariantList& values) {
    QStringList conditions;
    for (auto it = asRead.constBegin(); it != asRead.constEnd(); ++it) {
        if (!db::isPlainIdentifier(it.key()))
            throw db::DbError(QStringLiteral("invalid column name"));
        // `<=>` also holds between two NULLs, where `=` would give NULL and never find the row.
        // Condition and value are added in the same pass, so the placeholders stay in step with
        // the values.
        conditions << db::quoteIdentifier(it.key()) + QStringLiteral(" <=> ?");
        values << it.value();
    }
    return conditions.join(QStringLiteral(" AND "));
}

}  // namespace

bool approveMovement(db::Database& db, const QVariantMap& asRead, const QDateTime& when,
                     const QString& userName) {
    if (asRead.isEmpty())
        return false;
    // The four SET values come first because their placeholders do; matchEveryColumn appends the
    // condition's values after them.
    QVariantList values{1, when.date(), when.time(), userName};
    const QString condition = matchEveryColumn(asRead, values);
    db::Transaction transaction(db);
    const int changed = db.execAffected(
        QStringLiteral(
            "UPDATE carihareket SET ONAY = ?, ONAYTARIH = ?, ONAYSAAT = ?, ONAYKULLANICI = ? WHERE ") +
            condition + QStringLiteral(" LIMIT 1"),
        values);
    transaction.commit();
    return changed == 1;
}

bool deleteMovement(db::Database& db, const QVariantMap& asRead) {
    // An empty map would leave WHERE without a condition, so nothing is attempted.
    if (asRead.isEmpty())
        return false;
    QVariantList values;
    const QString condition = matchEveryColumn(asRead, values);
    db::Transaction transaction(db);
    // Two movements can be equal in every column; LIMIT 1 then removes one and leaves its twin.
    const int removed = db.execAffected(
        QStringLiteral("DELETE FROM carihareket WHERE ") + condition + QStringLiteral(" LIMIT 1"), values);
    transaction.commit();
    return removed == 1;
}

std::vector<QVariantMap> pendingMovements(db::Database& db, const QString& company) {
    // A NULL ONAY is not listed, since NULL < 1 is not true.
    return db.rows(QStringLiteral("SELECT * FROM carihareket WHERE SIRKOD = ? AND ONAY < 1 ORDER BY TARIH"),
                   {company});
}

QHash<QString, QString> movementTypeNames(db::Database& db) {
    QHash<QString, QString> names;
    for (const QVariantMap& row : db.rows(QStringLiteral("SELECT KODU, ADI FROM fishareket")))
        names.insert(row.value(QStringLiteral("KODU")).toString(),
                     row.value(QStringLiteral("ADI")).toString());
    return names;
}

// Limited to one company, as user codes are matched together with SIRKOD.
QHash<QString, QString> userNames(db::Database& db, const QString& company) {
    QHash<QString, QString> names;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT KODU, ADI FROM user WHERE SIRKOD = ?"), {company}))
        names.insert(row.value(QStringLiteral("KODU")).toString(),
                     row.value(QStringLiteral("ADI")).toString());
    return names;
}

}  // namespace zitra::shell
