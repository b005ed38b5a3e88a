/*
 * Flattens the main menu into the rows of `yetkalip` and keeps the stored table equal to them.
 * walk numbers the items, rebuildRightsTemplate replaces the table's contents, and
 * updateRightsTemplate, hooked into the schema step, rebuilds only on a difference and then hands
 * the same rows to catchUpUserRights.
 */
#include "shell/rights_template.h"

#include "db/row_probe.h"
#include "db/transaction.h"
#include "schema/schema_step.h"
#include "shell/rights_catch_up.h"

namespace zitra::shell {
namespace {

const QString kRoot = QStringLiteral("Zitra");

void walk(const std::vector<MenuCommand>& menu, const MenuVisibility& visible, const std::vector<int>& items,
          std::vector<TemplateRow>& rows) {
    for (int index : items) {
        const MenuCommand& item = menu[index];
        // An item with an empty caption is treated as hidden too, whatever its visibility flag
        // says.
        const bool shown = visible[index] && !item.caption.isEmpty() && !item.isSeparator();
        // SIRA is the number of rows written so far, so it has no gaps. After the root at 0, a
        // shown top-level item with two plain sub-items takes 1, they take 2 and 3, and the next
        // top-level item takes 4; were the first one hidden, the next would take 2.
        rows.push_back({int(rows.size()), item.name, int(item.children.size()), shown ? 1 : 0, item.caption});
        if (shown)
            walk(menu, visible, item.children, rows);
    }
}

}  // namespace

std::vector<TemplateRow> templateRows(const std::vector<MenuCommand>& menu, const MenuVisibility& visible) {
    std::vector<int> topLevel;
    for (int i = 0; i < int(menu.size()); ++i) {
        if (menu[i].parent < 0)
            topLevel.push_back(i);
    }
    std::vector<TemplateRow> rows{{0, kRoot, int(topLevel.size()), 1, kRoot}};
    walk(menu, visible, topLevel, rows);
    return rows;
}

std::vector<TemplateRow> designedTemplateRows() {
    return templateRows(menuCommands(), designVisibility());
}

void rebuildRightsTemplate(db::Database& db) {
    db::Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM yetkalip"));
    for (const TemplateRow& row : designedTemplateRows()) {
        db.exec(QStringLiteral(
                    "INSERT INTO yetkalip (SIRA, MENUADI, SAYISI, VIS, CAPTION) VALUES (?, ?, ?, ?, ?)"),
                {row.SIRA, row.MENUADI, row.SAYISI, row.VIS, row.CAPTION});
    }
    transaction.commit();
}

bool rebuildRightsTemplateAsked(db::Database& db, session::Prompter& prompter) {
    if (!prompter.confirm(kRebuildTemplateQuestion))
        return false;
    rebuildRightsTemplate(db);
    return true;
}

std::vector<TemplateRow> storedTemplateRows(db::Database& db) {
    std::vector<TemplateRow> rows;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT SIRA, MENUADI, SAYISI, VIS, CAPTION FROM yetkalip ORDER BY SIRA")))
        rows.push_back({row.value(QStringLiteral("SIRA")).toInt(),
                        row.value(QStringLiteral("MENUADI")).toString(),
                        row.value(QStringLiteral("SAYISI")).toInt(), row.value(QStringLiteral("VIS")).toInt(),
                        row.value(QStringLiteral("CAPTION")).toString()});
    return rows;
}

// Looks only for the presence of a row, so an outdated template stays as it is;
// updateRightsTemplate is the one that compares contents.
void writeRightsTemplateIfEmpty(db::Database& db) {
    if (!db::anyRow(db, QStringLiteral("yetkalip")))
        rebuildRightsTemplate(db);
}

void updateRightsTemplate(db::Database& db) {
    db::Transaction transaction(db);
    const std::vector<TemplateRow> designed = designedTemplateRows();
    // The vectors are compared row by row in SIRA order, so a changed caption, a moved item or a
    // different number of rows is enough for a rebuild.
    if (storedTemplateRows(db) != designed)
        rebuildRightsTemplate(db);
    // Runs even when the template was already equal, because a user's rows can lag behind it on
    // their own.
    catchUpUserRights(db, designed);
    transaction.commit();
}

void registerSchemaExtras() {
    schema::addSchemaExtra(QStringLiteral("yetkalip"), updateRightsTemplate);
}

}  // namespace zitra::shell
