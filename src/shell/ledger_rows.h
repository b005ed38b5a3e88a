#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTime>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::shell {

// `carihareket` has no key: a row the user chose is found again by every column as it was read (NULL-safe),
// and a change touches at most that one row. Both calls run in one transaction and return false when no row
// matches any more (changed or removed meanwhile); database failures throw db::DbError.

// Marks the movement approved by `userName` at `when`.
bool approveMovement(db::Database& db, const QVariantMap& asRead, const QDateTime& when,
                     const QString& userName);
// Deletes the movement. No account total is changed and nothing is archived.
bool deleteMovement(db::Database& db, const QVariantMap& asRead);

// Movements of the company waiting for approval (ONAY below 1), every column.
std::vector<QVariantMap> pendingMovements(db::Database& db, const QString& company);

// Name lookups shown beside the rows: movement types (`fishareket`) and the company's users.
QHash<QString, QString> movementTypeNames(db::Database& db);
QHash<QString, QString> userNames(db::Database& db, const QString& company);

}  // namespace zitra::shell
