#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::stock {

// The register of material serials fitted to vehicles (`urunseri`, shared by all companies).
const QStringList& materialSerialColumns();
std::vector<QVariantMap> materialSerials(db::Database& db);
std::optional<QVariantMap> materialSerial(db::Database& db, const QString& serial);
// The first empty required field of the record (its column and message), if any.
std::optional<std::pair<QString, QString>> missingMaterialField(const QVariantMap& record);
// Inserts the record, or rewrites every column of the row with its serial.
void saveMaterialSerial(db::Database& db, const QVariantMap& record);
void deleteMaterialSerial(db::Database& db, const QString& serial);
// The serials fitted from the first date to the second, both included, by date.
std::vector<QVariantMap> materialSerialsFitted(db::Database& db, const QDate& from, const QDate& to);

}  // namespace zitra::stock
