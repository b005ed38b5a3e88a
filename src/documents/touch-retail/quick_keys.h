#pragma once

#include <QString>
#include <QStringList>

#include "db/database.h"

namespace zitra::documents {

// The till's quick-sale keys: three pages of 24, "E1" to "E72".
inline constexpr int kQuickKeyCount = 72;
inline constexpr int kQuickKeysPerPage = 24;

// The key code of the key at `index` (0-based): "E1" .. "E72".
QString quickKeyCode(int index);

// The captions of the 72 keys: the bound item's name of the company's binding of each key (the last one in
// SIRA order when several carry one code), else the key's own code.
QStringList quickKeyCaptions(db::Database& db, const QString& company);

// The stock code a key sells: that of the first binding in SIRA order; empty when the key has none.
QString quickKeyItem(db::Database& db, const QString& company, const QString& keyCode);

}  // namespace zitra::documents
