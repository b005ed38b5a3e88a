/*
 * Reads a table's primary key from the schema once per database and table, then answers from a
 * process-wide cache, which the index hint checks its leading columns against.
 */
#include "db/primary_key.h"

#include <QHash>
#include <QMutex>

namespace zitra::db {

QStringList primaryKeyColumns(Database& db, const QString& table) {
    // The schema does not change while a program runs; one read per database and table.
    static QMutex mutex;
    static QHash<QString, QStringList> cache;
    const QString key = db.databaseName() + QLatin1Char('.') + table.toLower();
    {
        // Held only for the lookup, so the schema read below blocks no other thread; two threads
        // missing together both read and store under the same key.
        QMutexLocker lock(&mutex);
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
    }
    QStringList columns;
    for (const QVariantMap& row : db.rows(
             QStringLiteral("SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                            "DATABASE() AND TABLE_NAME = ? AND INDEX_NAME = 'PRIMARY' ORDER BY SEQ_IN_INDEX"),
             {table.toLower()}))
        columns << row.value(QStringLiteral("COLUMN_NAME")).toString();
    QMutexLocker lock(&mutex);
    cache.insert(key, columns);
    return columns;
}

QString primaryKeyHint(Database& db, const QString& table, const QStringList& leading) {
    const QStringList key = primaryKeyColumns(db, table);
    // Without the size check, key[i] below would run past a shorter or empty key.
    if (leading.isEmpty() || key.size() < leading.size())
        return {};
    for (qsizetype i = 0; i < leading.size(); ++i)
        if (key[i].compare(leading[i], Qt::CaseInsensitive) != 0)
            return {};
    return QStringLiteral(" FORCE INDEX (PRIMARY)");
}

}  // namespace zitra::db
