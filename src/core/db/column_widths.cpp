#include "db/column_widths.h"

#include <QHash>
#include <QMutex>

namespace zitra::db {

int columnWidth(Database& db, const QString& table, const QString& column) {
    static QMutex mutex;
    static QHash<QString, int> cache;
    const QString key =
        db.databaseName() + QLatin1Char('.') + table.toLower() + QLatin1Char('.') + column.toLower();
    {
        QMutexLocker lock(&mutex);
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
    }
    const int width =
        db.scalar(QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                                 "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND "
                                 "COLUMN_NAME = ?"),
                  {table.toLower(), column})
            .toInt();
    QMutexLocker lock(&mutex);
    cache.insert(key, width);
    return width;
}

QString fitToColumn(Database& db, const QString& table, const QString& column, const QString& text) {
    const int width = columnWidth(db, table, column);
    return width > 0 && text.size() > width ? text.left(width) : text;
}

}  // namespace zitra::db
