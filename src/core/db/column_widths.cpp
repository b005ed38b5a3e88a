#include "db/column_widths.h"

#include <QHash>
#include <QMutex>

namespace zitra::db {

int columnWidth(Database& db, const QString& table, const QString& column) {
    static QMutex mutex;
    // Per database and table: every column's width, read in one statement the first time the table is met
    // (a window limits all its fields at once, and the server's catalogue is slow to ask column by column).
    static QHash<QString, QHash<QString, int>> cache;
    const QString key = db.databaseName() + QLatin1Char('.') + table.toLower();
    {
        QMutexLocker lock(&mutex);
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return it->value(column.toLower());
    }
    QHash<QString, int> widths;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                                "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                 {table.toLower()}))
        widths.insert(row.value(QStringLiteral("COLUMN_NAME")).toString().toLower(),
                      row.value(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).toInt());
    QMutexLocker lock(&mutex);
    cache.insert(key, widths);
    return widths.value(column.toLower());
}

QString fitToColumn(Database& db, const QString& table, const QString& column, const QString& text) {
    const int width = columnWidth(db, table, column);
    return width > 0 && text.size() > width ? text.left(width) : text;
}

}  // namespace zitra::db
