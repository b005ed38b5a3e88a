// The one display rule every list and grid shows its values by.
#include "browse/column_text.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTableView>

#include "browse/rows_model.h"
#include "testing/test_database.h"

using namespace zitra::browse;

namespace {

TEST(ColumnText, valuesShowByTheTurkishProfileWhateverTheirKind) {
    const struct {
        QVariant value;
        const char* mask;
        const char* shown;
    } cases[] = {
        {QDate(2026, 12, 18), "", "18.12.2026"},
        {QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7)), "", "18.12.2026 09:05:07"},
        {QTime(14, 30), "", "14:30:00"},
        {500.0, "###,##0.#0", "500,00"},
        {1234567.891, "###,##0.#0", "1.234.567,89"},
        {12.5, "", "12,5"},  // a number without a mask: the general form, decimal comma
        {1234567.0, "", "1234567"},
        {qlonglong(42), "", "42"},
        {QStringLiteral("500.00"), "###,##0.#0", "500,00"},  // a statement's decimal handed over as text
        {QStringLiteral("LİMON 1.5 KG"), "", "LİMON 1.5 KG"},
        {QVariant(QMetaType::fromType<double>()), "###,##0.#0", ""},  // NULL of a number column
        {QVariant(QMetaType::fromType<double>()), "", ""},
        {QVariant(QMetaType::fromType<QDate>()), "", ""},
        {QVariant(), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(displayText(c.value, QString::fromLatin1(c.mask)), QString::fromUtf8(c.shown));
    }
}

// The values as the database hands them over, shown in a list's grid.
TEST(ColumnText, aListShowsItsDatabaseRowsByTheRule) {
    auto& db = zitra::testing::testDatabase();
    BrowseDeclaration list;
    list.columns = {{"TARIH", "Tarih", {}},
                    {"SATIS", "Satış", {}},
                    {"IADE", "İade", {}},
                    {"TUTAR", "Tutar", "###,##0.#0"},
                    {"BOS", "Boş Tutar", "###,##0.#0"}};
    RowsModel model(list);
    model.setRows(db.rows(
        "SELECT CAST('2026-12-18' AS DATE) AS TARIH, CAST(1.5 AS DOUBLE) AS SATIS, "
        "SUM(CASE WHEN n = 21 THEN n END) AS IADE, CAST(500 AS DOUBLE) AS TUTAR, "
        "SUM(CASE WHEN n = 21 THEN n * 1.5 END) AS BOS FROM (SELECT CAST(20 AS DOUBLE) AS n) AS sales"));
    QTableView grid;
    grid.setModel(&model);
    ASSERT_EQ(grid.model()->rowCount(), 1);
    const QStringList shown{"18.12.2026", "1,5", "", "500,00", ""};
    for (int column = 0; column < shown.size(); ++column)
        EXPECT_EQ(grid.model()->index(0, column).data().toString(), shown[column]) << column;
}

// A column declared without a heading is headed by its field, as the lines' VAT rate is.
TEST(ColumnText, aColumnWithoutAHeadingIsHeadedByItsField) {
    BrowseDeclaration list;
    list.columns = {{"BIRIMI", "Birim", {}}, {"KDV", {}, {}}};
    const RowsModel model(list);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Birim");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "KDV");
}

}  // namespace
