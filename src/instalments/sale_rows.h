#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "db/database.h"

namespace zitra::instalments {

// Writes every one of `columns` of `row` into the row of `table` named by `keys` (an UPDATE), or inserts it
// when `stored` is false. Table and column names are the code's own.
void writeRow(db::Database& db, const QString& table, const QStringList& columns, const QVariantMap& row,
              const QStringList& keys, bool stored);

// The sale's key columns, and a plan or delivery row's.
const QStringList& saleKey();
const QStringList& rowKey();

}  // namespace zitra::instalments
