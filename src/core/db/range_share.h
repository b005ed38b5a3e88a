#pragma once

#include <QString>
#include <QVariant>

#include "db/database.h"

namespace zitra::db {

// Whether a code range holds few of a company's cards: an eighth of them or less. Over such a range the
// server's own choice of index serves; over more, reading the rows in their stored order is cheaper than
// jumping from the index to each row. `table` and `codeColumn` are written by the code, never typed; an
// invalid bound leaves that side open. A company with no cards counts as many (nothing to spare).
bool fewInRange(Database& db, const QString& table, const QString& codeColumn, const QString& company,
                const QVariant& from, const QVariant& to);

}  // namespace zitra::db
