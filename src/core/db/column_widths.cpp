#include "db/column_widths.h"

#include <QHash>
#include <QMutex>

namespace zitra::db {

int columnWidth(Database& db, const QString& table, const QString& column) {
    static QMutex mutex;
    static QHash<QString, int> cache;
    const QString prefix = db.databaseName() + QLatin1Char('.') + table.toLower() + QLatin1Char('.');
    const QString key = prefix + column.toLower();
    const QString tableRead = prefix + QLatin1Char('*');
    {
        QMutexLocker lock(&mutex);
        if (cache.contains(tableRead))
            return cache.value(key);
    }
    // A window asks for most columns of a table as it opens: the whole table's widths come in one read.
    QHash<QString, int> widths;
    Query query =
        db.exec(QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                               "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                {table.toLower()});
    while (query.next()) widths.insert(prefix + query.value(0).toString().toLower(), query.value(1).toInt());
    QMutexLocker lock(&mutex);
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) cache.insert(it.key(), it.value());
    cache.insert(tableRead, 1);
    return cache.value(key);
}

QString fitToColumn(Database& db, const QString& table, const QString& column, const QString& text) {
    const int width = columnWidth(db, table, column);
    return width > 0 && text.size() > width ? text.left(width) : text;
}

}  // namespace zitra::db
