/*
 * Drives the stock maintenance window through its start button and checks the message shown, the
 * range field it fills in and the card stored in the database. The window is opened through the
 * form registry of the test context, so the form must be registered before it is opened.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "stock/stock_maintenance_window.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::click;
using zitra::testing::widget;

class StockMaintenanceWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        registerStockMaintenanceForm(run->context.forms());
        window = run->context.forms().open(QString::fromLatin1(kStockMaintenanceClass));
        ASSERT_NE(window, nullptr);
        db().exec(
            "INSERT INTO stok (SIRKOD, SIRA, KODU, BIRIM, GIRMIK, MEVCUT) VALUES (?, 1, 'K1', 'ADET', 9, 9)",
            {company()});
    }
    // Runs before the fixture's members are destroyed, so the window goes while its context still
    // exists. If SetUp failed early the pointer is null and the delete does nothing.
    void TearDown() override { delete window; }
    db::Database& db() { return zitra::testing::testDatabase(); }

    std::unique_ptr<zitra::testing::TestContext> run;
    QWidget* window = nullptr;
};

TEST_F(StockMaintenanceWindowTest, startWithoutCountedLinesSaysSoAndFillsTheHighestCode) {
    click(window, "Baslat");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Ekranda Stok Bilgisi  Yok"});
    // An end code left empty is filled with 18 times this letter, as an upper bound for the codes.
    EXPECT_EQ(widget<QLineEdit>(window, "KodBit")->text(), QString(18, QChar(u'ş')));
    EXPECT_EQ(stockValue("K1", "GIRMIK"), 9);
    EXPECT_TRUE(widget<QPushButton>(window, "Baslat")->isEnabled());
}

TEST_F(StockMaintenanceWindowTest, startRebuildsTheCardAndTellsHowManyChanged) {
    // The single purchase of 4 replaces the seeded 9 and is not added to it.
    insertLine(db(), "stkdet", 10, 1, "K1", 4, QDate(2026, 12, 1));
    click(window, "Baslat");
    EXPECT_EQ(stockValue("K1", "GIRMIK"), 4);
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"TAMAMLANDI\nDeğişen kayıt sayısı: 1"});
}

}  // namespace
}  // namespace zitra::stock::test
