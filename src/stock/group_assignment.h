#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::stock {

// Cards for the group assignment's stock list (`SIRKOD`, `KODU`, `ADI`, `GRUPKODU`) whose name matches the
// typed text; only cards without a main group (`GRUPKODU` below 1) when `ungroupedOnly`.
std::vector<QVariantMap> assignableCards(db::Database& db, const QString& company, const QString& typed,
                                         bool ungroupedOnly);
// The cards of a main group with the same four columns, by name.
std::vector<QVariantMap> groupMembers(db::Database& db, const QString& company, double groupCode);
// Main groups (`KODU`, `ADI`) whose name matches the typed text, by name.
std::vector<QVariantMap> mainGroupsMatching(db::Database& db, const QString& company, const QString& typed);

// Puts the cards into the main group in one transaction, touching nothing but `GRUPKODU`; gives the number
// of cards whose group changed.
int assignMainGroup(db::Database& db, const QString& company, double groupCode, const QStringList& codes);

}  // namespace zitra::stock
