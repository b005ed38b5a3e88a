#include "db/column_widths.h"

#include <gtest/gtest.h>

#include "testing/test_database.h"

namespace {

using zitra::db::columnWidth;
using zitra::db::fitToColumn;

TEST(ColumnWidths, composedTextIsCutToItsColumnSoTheSaveIsNotRefused) {
    auto& db = zitra::testing::testDatabase();
    db.execStatic(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS widths (ACIKLAMA VARCHAR(10), NOTLAR TEXT, TUTAR DOUBLE)"));
    EXPECT_EQ(columnWidth(db, QStringLiteral("widths"), QStringLiteral("ACIKLAMA")), 10);
    EXPECT_EQ(columnWidth(db, QStringLiteral("WIDTHS"), QStringLiteral("TUTAR")), 0);
    const QString composed = QStringLiteral("Satış Faturası 12345");
    const QString fitted = fitToColumn(db, QStringLiteral("widths"), QStringLiteral("ACIKLAMA"), composed);
    EXPECT_EQ(fitted, QStringLiteral("Satış Fatu"));
    db.exec(QStringLiteral("INSERT INTO widths (ACIKLAMA) VALUES (?)"), {fitted});
    EXPECT_EQ(fitToColumn(db, QStringLiteral("widths"), QStringLiteral("ACIKLAMA"), QStringLiteral("kısa")),
              QStringLiteral("kısa"));
    EXPECT_EQ(fitToColumn(db, QStringLiteral("widths"), QStringLiteral("NOTLAR"), composed), composed);
}

}  // namespace
