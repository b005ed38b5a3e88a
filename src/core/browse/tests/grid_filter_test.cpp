/*
 * Checks that typing in a line edit narrows a table view to the matching rows, and that a row of
 * the narrowed view still leads back to its row in the source model.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include "browse/grid_filter.h"

namespace zitra::browse {
namespace {

TEST(GridFilter, keepsTheRowsHoldingEveryTypedWordWhateverTheirCaseAndMapsBack) {
    QStandardItemModel model;
    for (const auto& [name, city] : {std::pair{"LİMON BAHÇESİ", "Mersin"}, std::pair{"PORTAKAL", "İstanbul"},
                                     std::pair{"limon suyu", "Adana"}})
        model.appendRow(
            {new QStandardItem(QString::fromUtf8(name)), new QStandardItem(QString::fromUtf8(city))});
    QTableView grid;
    grid.setModel(&model);
    QLineEdit edit;
    installGridFilter(&grid, &edit);
    EXPECT_EQ(edit.objectName(), "filtre");

    struct Case {
        const char* typed;
        QList<int> rows;
    };
    // A row stays when each word is found in some column, in any order: "adana LIMON" takes its
    // words from both cells of row 2, while "suyu mersin" finds them in two different rows.
    for (const Case& c : {Case{"", {0, 1, 2}}, Case{"limon", {0, 2}}, Case{"adana LIMON", {2}},
                          Case{"istanbul", {1}}, Case{"suyu mersin", {}}}) {
        edit.setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(shownSourceRows(&grid), c.rows) << c.typed;
    }
    edit.setText(QStringLiteral("portakal"));
    grid.setCurrentIndex(grid.model()->index(0, 0));
    EXPECT_EQ(currentSourceRow(&grid), 1);
}

}  // namespace
}  // namespace zitra::browse
