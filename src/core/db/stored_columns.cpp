#include "db/stored_columns.h"

#include <QHash>
#include <QVariantMap>

namespace zitra::db {

QStringList storedColumns(Database& db, const QString& table) {
    // The schema does not change while a program runs: one read per database and table.
    static QHash<QString, QStringList> known;
    const QString key = db.databaseName() + u'\x1f' + table.toLower();
    auto it = known.find(key);
    if (it == known.end()) {
        QStringList columns;
        for (const QVariantMap& row :
             db.rows(QStringLiteral("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = "
                                    "DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                     {table}))
            columns << row.value(QStringLiteral("COLUMN_NAME")).toString();
        it = known.insert(key, columns);
    }
    return *it;
}

}  // namespace zitra::db
