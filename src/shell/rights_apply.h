#pragma once

// The user's menu rights: read once at start-up and turned into the visibility of every menu item.

#include <QString>
#include <vector>

#include "db/database.h"
#include "shell/command_registry.h"

namespace zitra::shell {

// One `yet` row of the logged-in user, as the rights query returns it.
struct RightsRow {
    QString MENUADI;
    int DURUM = 0;
};
using RightsRows = std::vector<RightsRow>;

// Shown when the user has no rights row at all in the company; the program then ends.
inline const QString kNoRightsMessage = QStringLiteral(
    "Belirtilen Kullanıcı İçin Yetki Tanımlanmamış! Lütfen Yönetimden Yetki Tanımladıktan Sonra Giriş "
    "Yapın.");

// The user's `yet` rows in the company, in the server's order; `userNumber` is `user`.KODU as a whole number.
RightsRows readRightsRows(db::Database& db, const QString& company, int userNumber);

// Visibility of each item of `menu` after the rights. A top-level item shows only when the user has a row for
// it that does not say 1 (not granted). Below the top level a row saying 1 hides an item, 2 or 3 shows it,
// and an item without a row (added to the menu after the user's rows were seeded) keeps its design
// visibility; an item hidden at design never shows. The first row whose name matches exactly (case included)
// decides.
MenuVisibility applyRights(const std::vector<MenuCommand>& menu, const RightsRows& rows);
inline MenuVisibility applyRights(const RightsRows& rows) {
    return applyRights(menuCommands(), rows);
}

}  // namespace zitra::shell
