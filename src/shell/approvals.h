#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::shell {

// Saved stock documents of the kinds that can ask for a change, with `KASAKODU` 1 (change requested). The
// type and user names are lookups: a request whose type or user is not on file is listed with an empty name,
// so it can still be granted. Fields: FISNO, FISTUR, FISTAR, FIRMAADI, GENTUT, DOVIZTUTAR, Kasiyeradi,
// TURADI, KULLANICIADI.
std::vector<QVariantMap> pendingChangeRequests(db::Database& db, const QString& company);

// Allows the change: `KASAKODU` 2 and "ONAY AÇILDI", only while the request is still open. False when it is
// not (granted or withdrawn meanwhile, or the document is gone).
bool allowChange(db::Database& db, const QString& company, double type, double number);

// The company's weighbridge intake slips (type 10) not yet approved, by entry code.
std::vector<QVariantMap> pendingWeighbridgeSlips(db::Database& db, const QString& company);

}  // namespace zitra::shell
