#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace zitra::db {

// A number column of a row as read or as it will be written: 0 when the row has no such column or it is NULL.
inline double number(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toDouble();
}

// Sets a number column of a row.
inline void put(QVariantMap& row, const char* column, double value) {
    row.insert(QString::fromLatin1(column), value);
}

// No value in the column: missing, NULL, or only spaces.
inline bool blank(const QVariantMap& row, const char* column) {
    const QVariant value = row.value(QString::fromLatin1(column));
    return value.isNull() || value.toString().trimmed().isEmpty();
}

}  // namespace zitra::db
