#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::stock {

// "Stok Hareketlerine Grupları Bağla": every line of the item takes the stored card's name and groups (not
// unsaved changes on the screen). Returns the lines changed.
int relinkLineGroups(db::Database& db, const QString& company, const QString& code);

// The recipes that use the item as their product, for the card's recipe page.
std::vector<QVariantMap> recipeUses(db::Database& db, const QString& company, const QString& code);

}  // namespace zitra::stock
