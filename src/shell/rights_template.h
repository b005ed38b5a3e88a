#pragma once

// The rights template `yetkalip`: the main menu written as rows, from which the administration program seeds
// a user's first rights rows.

#include <QString>
#include <vector>

#include "db/database.h"
#include "session/prompter.h"
#include "shell/command_registry.h"

namespace zitra::shell {

struct TemplateRow {
    int SIRA = 0;
    QString MENUADI;
    int SAYISI = 0;
    int VIS = 0;
    QString CAPTION;

    bool operator==(const TemplateRow&) const = default;
};

inline const QString kRebuildTemplateQuestion =
    QStringLiteral("YETKALIP tablosunu silmek ve yeniden düzenlemek istediğinizden eminmisiniz ?");

// The rows of a menu: the root "Zitra" first, then a walk in menu order in which a shown item is followed at
// once by its sub-items; a hidden item or a separator gets VIS 0 and no rows for its sub-items, though SAYISI
// still counts them.
std::vector<TemplateRow> templateRows(const std::vector<MenuCommand>& menu, const MenuVisibility& visible);
// The template of the main menu as designed, whoever asks: a user's own rights never shape it, or users
// seeded later would lose the items that the rebuilding user could not see.
std::vector<TemplateRow> designedTemplateRows();

// Empties `yetkalip` and writes the designed template, in one transaction.
void rebuildRightsTemplate(db::Database& db);
// "Yetki Kalıp Düzenle": asks first; false when the user said no and nothing changed.
bool rebuildRightsTemplateAsked(db::Database& db, session::Prompter& prompter);

// Writes the designed template when `yetkalip` is empty; changes nothing otherwise.
void writeRightsTemplateIfEmpty(db::Database& db);
// The rows of `yetkalip` in SIRA order.
std::vector<TemplateRow> storedTemplateRows(db::Database& db);
// Writes the designed template when `yetkalip` holds anything else (nothing, or the menu of an older
// program), then gives every user's rights rows the items they lack (catchUpUserRights), in one
// transaction. Run again it changes nothing.
void updateRightsTemplate(db::Database& db);
// Adds updateRightsTemplate to the schema step. Call it before schema::applySchema, and in tests before the
// first zitra::testing::testDatabase().
void registerSchemaExtras();

}  // namespace zitra::shell
