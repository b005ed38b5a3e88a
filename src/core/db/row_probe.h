#pragma once

#include <QString>
#include <QVariantList>

#include "db/database.h"

namespace zitra::db {

// Whether `fromWhere` ("table WHERE ...", written by the code) names any row: a probe that stops at the
// first one however many there are, where a count would read them all. `forUpdate` locks what it reads, as
// SELECT ... FOR UPDATE does (with no row found, the range it looked in).
bool anyRow(Database& db, const QString& fromWhere, const QVariantList& params = {}, bool forUpdate = false);

}  // namespace zitra::db
