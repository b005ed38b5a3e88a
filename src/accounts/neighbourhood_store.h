#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::accounts {

// A neighbourhood of a district of a province; the three values are the row's key and there is no company.
struct Neighbourhood {
    QString province;  // ILKODU
    QString district;  // ILCEADI
    QString name;      // MAHALE
};

std::vector<QVariantMap> neighbourhoodRows(db::Database& db);
std::vector<QVariantMap> provinces(db::Database& db);
std::vector<QVariantMap> districtsOf(db::Database& db, const QString& province);

// Writes the entry in place of `replaced` (a row taken from the list), or as a new row. Throws DbError; a
// duplicate key means the row is on file already.
void saveNeighbourhood(db::Database& db, const Neighbourhood& entry,
                       const std::optional<Neighbourhood>& replaced);
void deleteNeighbourhood(db::Database& db, const Neighbourhood& row);

}  // namespace zitra::accounts
