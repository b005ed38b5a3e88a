#include "db/column_widths.h"

#include <QHash>
#include <QMutex>
#include <memory>

namespace zitra::db {

namespace {

struct ColumnInfo {
    int width = 0;
    QString type;
};

// A table's columns by name: each under its name folded to lower case, and under its own spelling too, so
// the code's names (spelt as the table spells them) are found without a folded copy.
using TableColumns = QHash<QString, ColumnInfo>;

ColumnInfo infoOf(const TableColumns& columns, const QString& column) {
    const auto exact = columns.constFind(column);
    return exact != columns.cend() ? exact.value() : columns.value(column.toLower());
}

// Per database and table: every column's width and type, read in one statement the first time the table is
// met (a window limits all its fields at once, and the server's catalogue is slow to ask column by column).
// A save asks for many columns of one table in a row: the table last asked for on this thread is kept at
// hand.
ColumnInfo columnInfo(Database& db, const QString& table, const QString& column) {
    struct LastTable {
        QString database, table;
        std::shared_ptr<const TableColumns> columns;
    };
    thread_local LastTable last;
    // The connection's database as it was opened with (the name databaseName() gives).
    const QString& database = db.settings().database;
    if (last.columns && last.table == table && last.database == database)
        return infoOf(*last.columns, column);
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const TableColumns>> cache;
    const QString key = database + QLatin1Char('.') + table.toLower();
    std::shared_ptr<const TableColumns> found;
    {
        QMutexLocker lock(&mutex);
        found = cache.value(key);
    }
    if (!found) {
        auto columns = std::make_shared<TableColumns>();
        for (const QVariantMap& row :
             db.rows(QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH, COLUMN_TYPE FROM "
                                    "information_schema.COLUMNS "
                                    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                     {table.toLower()})) {
            const QString name = row.value(QStringLiteral("COLUMN_NAME")).toString();
            const ColumnInfo info{row.value(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).toInt(),
                                  row.value(QStringLiteral("COLUMN_TYPE")).toString()};
            columns->insert(name.toLower(), info);
            columns->insert(name, info);
        }
        found = columns;
        QMutexLocker lock(&mutex);
        cache.insert(key, found);
    }
    last = {database, table, found};
    return infoOf(*found, column);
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

QVariant fittedToWidth(const QVariant& value, int width) {
    if (width <= 0 || value.typeId() != QMetaType::QString)
        return value;
    const QString& text = *static_cast<const QString*>(value.constData());
    return text.size() > width ? QVariant(text.left(width)) : value;
}

}  // namespace zitra::db
