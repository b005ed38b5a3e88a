/*
 * Reads a user's `yet` rows and turns them, with the menu, into one flag per menu item.
 * applyRights settles the top level first, where a missing row hides an item; deepPass then goes
 * down from the items still shown, where a missing row changes nothing. The flags share the menu's
 * indexes, so they only fit the menu they were made from.
 */
#include "shell/rights_apply.h"

namespace zitra::shell {
namespace {

const RightsRow* findRow(const RightsRows& rows, const QString& name) {
    for (const RightsRow& row : rows) {
        if (row.MENUADI == name)
            return &row;
    }
    return nullptr;
}

// Decides each item in menu order, parents before their children; an item that is not visible when its turn
// comes is skipped with everything below it.
void deepPass(const std::vector<MenuCommand>& menu, const std::vector<int>& items, const RightsRows& rows,
              MenuVisibility& visible) {
    for (int index : items) {
        if (!visible[index])
            continue;
        if (const RightsRow* row = findRow(rows, menu[index].name)) {
            // Top-level items pass here a second time; a row saying 1 has already hidden them, so
            // only deeper items can change.
            if (row->DURUM == 1)
                visible[index] = false;
        }
        deepPass(menu, menu[index].children, rows, visible);
    }
}

}  // namespace

RightsRows readRightsRows(db::Database& db, const QString& company, int userNumber) {
    RightsRows rows;
    auto query = db.exec(QStringLiteral("SELECT MENUADI, DURUM FROM yet WHERE KULLANICI = ? AND SIRKOD = ?"),
                         {userNumber, company});
    while (query.next()) rows.push_back({query.value(0).toString(), query.value(1).toInt()});
    return rows;
}

MenuVisibility applyRights(const std::vector<MenuCommand>& menu, const RightsRows& rows) {
    MenuVisibility visible;
    std::vector<int> topLevel;
    for (int i = 0; i < int(menu.size()); ++i) {
        visible.push_back(menu[i].designVisible);
        if (menu[i].parent < 0)
            topLevel.push_back(i);
    }
    for (int index : topLevel) {
        const RightsRow* row = findRow(rows, menu[index].name);
        // With no rows at all every top-level item ends hidden, and deepPass finds nothing to
        // enter.
        visible[index] = menu[index].designVisible && row && row->DURUM != 1;
    }
    deepPass(menu, topLevel, rows, visible);
    return visible;
}

}  // namespace zitra::shell
