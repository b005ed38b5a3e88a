#include "db/column_widths.h"

#include <QHash>
#include <QMutex>

namespace zitra::db {

namespace {

struct ColumnInfo {
    int width = 0;
    QString type;
};

// Per database and table: every column's width and type, read in one statement the first time the table is
// met (a window limits all its fields at once, and the server's catalogue is slow to ask column by column).
ColumnInfo columnInfo(Database& db, const QString& table, const QString& column) {
    static QMutex mutex;
    static QHash<QString, QHash<QString, ColumnInfo>> cache;
    const QString key = db.databaseName() + QLatin1Char('.') + table.toLower();
    {
        QMutexLocker lock(&mutex);
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return it->value(column.toLower());
    }
    QHash<QString, ColumnInfo> columns;
    for (const QVariantMap& row : db.rows(
             QStringLiteral(
                 "SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH, COLUMN_TYPE FROM information_schema.COLUMNS "
                 "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
             {table.toLower()}))
        columns.insert(row.value(QStringLiteral("COLUMN_NAME")).toString().toLower(),
                       {row.value(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).toInt(),
                        row.value(QStringLiteral("COLUMN_TYPE")).toString()});
    QMutexLocker lock(&mutex);
    cache.insert(key, columns);
    return columns.value(column.toLower());
}

}  // namespace

int columnWidth(Database& db, const QString& table, const QString& column) {
    return columnInfo(db, table, column).width;
}

QString columnType(Database& db, const QString& table, const QString& column) {
    return columnInfo(db, table, column).type;
}

QString fitToColumn(Database& db, const QString& table, const QString& column, const QString& text) {
    const int width = columnWidth(db, table, column);
    return width > 0 && text.size() > width ? text.left(width) : text;
}

}  // namespace zitra::db
