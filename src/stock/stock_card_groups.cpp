/*
 * Fills the three combo boxes of group names from the database and translates between a box's
 * current item and the group code kept as its item data. The fill functions supply only a query
 * and its parameters; one shared routine empties the box, adds the rows and reselects the code
 * that was shown before. Selections made here are silent, since the box's signals are blocked.
 */
#include "stock/stock_card_groups.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace zitra::stock {

namespace {

void fill(QComboBox* list, db::Database& db, const QString& sql, const QVariantList& params) {
    // Read before clear(), which would lose the current item.
    const double shown = shownGroup(list);
    const QSignalBlocker block(list);
    list->clear();
    for (const auto& row : db.rows(sql, params))
        list->addItem(row.value(QStringLiteral("ADI")).toString(),
                      row.value(QStringLiteral("KODU")).toDouble());
    // Without this the first item added would stay current; a code missing from the new rows
    // leaves nothing selected.
    showGroup(list, shown);
}

}  // namespace

void fillMainGroups(QComboBox* list, db::Database& db, const QString& company) {
    fill(list, db, QStringLiteral("SELECT KODU, ADI FROM grup WHERE SIRKOD = ? ORDER BY ADI"), {company});
}

void fillSubGroups(QComboBox* list, db::Database& db, const QString& company, double mainGroup) {
    fill(list, db,
         QStringLiteral("SELECT KODU, ADI FROM altgrup WHERE SIRKOD = ? AND ANAGRUPKODU = ? ORDER BY ADI"),
         {company, mainGroup});
}

void fillDetailGroups(QComboBox* list, db::Database& db, const QString& company, double mainGroup,
                      double subGroup) {
    fill(list, db,
         QStringLiteral("SELECT KODU, ADI FROM detaygrup WHERE SIRKOD = ? AND ANAGRUPKODU = ? "
                        "AND ALTGRUPKODU = ? ORDER BY ADI"),
         {company, mainGroup, subGroup});
}

void showGroup(QComboBox* list, double code) {
    const QSignalBlocker block(list);
    // Code 0 means no group; findData also gives -1 for an unknown code.
    list->setCurrentIndex(code == 0 ? -1 : list->findData(code));
}

double shownGroup(const QComboBox* list) {
    return list->currentIndex() < 0 ? 0.0 : list->currentData().toDouble();
}

}  // namespace zitra::stock
