/*
 * Opens the serial windows through the form registry by class name, works them with typed text,
 * keys and clicks, and checks the grids, the recorded prompter messages and the rows in the
 * database. The fixture gives each test a new context with a fixed day, empty tables and the forms
 * registered, all of it before open() is called. Rows a window should show are stored before it
 * opens. The fixture deletes the window that open() leaves in its pointer; another window must be
 * deleted by the test that made it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "stock/serial_store.h"
#include "stock/serial_windows.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

// Position of the serial in the purchase entry's DBGrid1, for the tests that type into its cells.
constexpr int kSerialColumn = 2;

class SerialWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        // The material register stamps its rows from this clock, and its test compares the stored
        // TARIH with this day.
        run->clock.setToday(QDate(2026, 12, 17));
        zitra::testing::clearTables({"serinotakip", "urunseri"});
        registerSerialForms(run->context.forms());
    }
    void TearDown() override { delete window; }
    db::Database& db() { return zitra::testing::testDatabase(); }

    // The quantity is the number of serials the line can hold; tests vary it to leave room or to
    // run into the limit.
    static session::UGFaturaSeriNo_ purchaseLine(double document, double quantity) {
        session::UGFaturaSeriNo_ line;
        line.FISTUR = 10;
        line.MALKODU = QStringLiteral("M1");
        line.MALADI = QStringLiteral("TELEFON");
        line.MIKTAR = quantity;
        line.ALISFATNO = document;
        line.ALISFISTAR = QDate(2026, 12, 1);
        line.ALISSIRA = 1;
        line.ALISFIRKOD = 320;
        line.ALISFIRMAADI = QStringLiteral("TEDARİKÇİ");
        return line;
    }
    static session::UGFaturaSeriNo_ saleLine(double quantity) {
        session::UGFaturaSeriNo_ line;
        line.FISTUR = 20;
        line.MALKODU = QStringLiteral("M1");
        line.MALADI = QStringLiteral("TELEFON");
        line.MIKTAR = quantity;
        line.SATFATNO = 500;
        line.SATISFISTAR = QDate(2026, 12, 10);
        line.SATISSIRA = 2;
        line.SATISFIRKOD = 120;
        line.SATISFIRMAADI = QStringLiteral("MÜŞTERİ");
        return line;
    }
    // ASSERT_NE returns from the function it stands in and so needs a void one; the window is
    // therefore passed through the member.
    void open(const char* className, const std::any& request = {}) {
        window = run->context.forms().open(QString::fromLatin1(className), request);
        ASSERT_NE(window, nullptr);
    }
    QStringList lineSerials(double document) {
        QStringList serials;
        // The quantity does not narrow this look-up, so 0 serves for lines of any size.
        for (const QVariantMap& row : purchaseLineSerials(db(), company(), purchaseLine(document, 0)))
            serials << row.value("SERINO").toString();
        return serials;
    }
    void typeInGrid(const QString& serial) {
        QTableView* grid = widget<QTableView>(window, "DBGrid1");
        // The last row is the empty one for a new serial: with one serial stored the grid shows
        // two rows.
        const QModelIndex index = grid->model()->index(shownRowCount(grid) - 1, kSerialColumn);
        grid->setCurrentIndex(index);
        grid->setFocus();
        grid->edit(index);
        QLineEdit* editor = zitra::testing::openCellEditor(grid);
        ASSERT_NE(editor, nullptr);
        typeText(editor, serial);
        pressKey(editor, Qt::Key_Return);
        // Lets posted events run before the caller looks at the database or the grid.
        QCoreApplication::processEvents();
    }
    // Enter in IlkSeriNo starts the run, so the count has to be in place first.
    void bulk(const QString& count, const QString& first) {
        replaceText(widget<QLineEdit>(window, "SeriSayisi"), count);
        auto* edit = widget<QLineEdit>(window, "IlkSeriNo");
        replaceText(edit, first);
        pressKey(edit, Qt::Key_Return);
    }

    std::unique_ptr<zitra::testing::TestContext> run;
    QWidget* window = nullptr;
};

TEST_F(SerialWindowsTest, thePurchaseEntryOpensWithTheSerialsStillToRegister) {
    registerSerial(db(), company(), purchaseLine(100, 3), "SN00");
    open(kSerialPurchaseClass, purchaseLine(100, 3));
    // Three pieces on the line less the one registered leaves 2 as the count offered.
    EXPECT_EQ(widget<QLineEdit>(window, "SeriSayisi")->text(), QStringLiteral("2"));
    EXPECT_EQ(widget<QLabel>(window, "UrunAdi")->text(), QStringLiteral("TELEFON"));
}

TEST_F(SerialWindowsTest, aBulkRunStopsAtTheLineQuantity) {
    registerSerial(db(), company(), purchaseLine(100, 3), "SN00");
    open(kSerialPurchaseClass, purchaseLine(100, 3));
    // Five are asked for, but SN00 already takes one of three places. SN01 and SN02 fill the line,
    // and the run ends with one message instead of one for each value that is left.
    bulk("5", "SN01");
    EXPECT_EQ(lineSerials(100), (QStringList{"SN00", "SN01", "SN02"}));
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Bu Ürün için Seri Okutma Limiti Doldu...."});
    const auto stored = findSerial(db(), company(), "SN02");
    EXPECT_EQ(stored->value("ALISFIRMAADI").toString(), QStringLiteral("TEDARİKÇİ"));
    EXPECT_EQ(stored->value("MIKTAR").toDouble(), 3);
}

TEST_F(SerialWindowsTest, aBulkValueOnAnotherDocumentIsListedAndCounted) {
    registerSerial(db(), company(), purchaseLine(90, 5), "AB-03");
    open(kSerialPurchaseClass, purchaseLine(100, 10));
    // The run tries AB-01 to AB-04. AB-03 belongs to document 90, so it is reported, listed in
    // DBGrid2 and passed over, yet it uses up one of the four tries: three are stored, and AB-05
    // is not made up for it.
    bulk("4", "AB-01");
    EXPECT_EQ(lineSerials(100), (QStringList{"AB-01", "AB-02", "AB-04"}));
    ASSERT_EQ(run->prompter.messageTexts().size(), 1);
    EXPECT_EQ(run->prompter.messageTexts().front(),
              QStringLiteral("AB-03 Seri Nolu, 90 Nolu Faturada, \"TELEFON\" Ürününde Kullanılmıştır."));
    auto* found = widget<QTableView>(window, "DBGrid2");
    ASSERT_EQ(shownRowCount(found), 1);
    EXPECT_EQ(found->model()->index(0, 0).data().toDouble(), 90);
    EXPECT_EQ(shownText(found, 0, 1), QStringLiteral("AB-03"));
    // The box holds the 4 that was typed, not the 7 places still open.
    EXPECT_EQ(widget<QLineEdit>(window, "SeriSayisi")->text(), QStringLiteral("4"));
}

TEST_F(SerialWindowsTest, aBulkRunPastTheFirstPositionStopsWithTheCount) {
    open(kSerialPurchaseClass, purchaseLine(100, 10));
    // After 9 there is no position to the left to carry into, so the run ends with two of five
    // stored. The message gives that number, and the box then offers the 8 places left of 10.
    bulk("5", "8");
    EXPECT_EQ(lineSerials(100), (QStringList{"8", "9"}));
    EXPECT_EQ(
        run->prompter.messageTexts(),
        QStringList{"Seri sınır sonuna gelindi! Lütfen yeni seri no ile kalanını ekleyin. Eklenen seri no "
                    "sayısı = 2"});
    EXPECT_EQ(widget<QLineEdit>(window, "SeriSayisi")->text(), QStringLiteral("8"));
}

TEST_F(SerialWindowsTest, theSecondModeCountsThroughOneSeries) {
    open(kSerialPurchaseClass, purchaseLine(100, 10));
    click(widget<QRadioButton>(window, "TekSira"));
    // Counting by class would carry from X9 to Y0; the series mode goes on to a in the same
    // position.
    bulk("2", "X9");
    EXPECT_EQ(lineSerials(100), (QStringList{"X9", "Xa"}));
}

TEST_F(SerialWindowsTest, aSerialTypedInTheGridIsRegisteredAndAFullLineDiscardsOnlyTheTypedRow) {
    open(kSerialPurchaseClass, purchaseLine(100, 1));
    typeInGrid("SN77");
    EXPECT_EQ(lineSerials(100), QStringList{"SN77"});
    // The line holds one piece. SN78 gets the limit message and is dropped, while the stored SN77
    // stays.
    typeInGrid("SN78");
    EXPECT_EQ(lineSerials(100), QStringList{"SN77"});
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Bu Ürün için Seri Okutma Limiti Doldu...."});
}

TEST_F(SerialWindowsTest, aStoredSerialTypedOverInTheGridIsWrittenBackUnlessTaken) {
    registerSerial(db(), company(), purchaseLine(100, 3), "SN01");
    registerSerial(db(), company(), purchaseLine(90, 3), "SN50");
    open(kSerialPurchaseClass, purchaseLine(100, 3));
    auto* grid = widget<QTableView>(window, "DBGrid1");
    const auto typeOver = [&](const QString& serial) {
        const QModelIndex first = grid->model()->index(0, kSerialColumn);
        grid->setCurrentIndex(first);
        grid->setFocus();
        grid->edit(first);
        QLineEdit* editor = zitra::testing::openCellEditor(grid);
        ASSERT_NE(editor, nullptr);
        replaceText(editor, serial);
        pressKey(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    typeOver("SN07");
    EXPECT_EQ(lineSerials(100), QStringList{"SN07"});
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty());
    typeOver("SN50");
    EXPECT_EQ(lineSerials(100), QStringList{"SN07"});
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{"SN50 Seri Nolu, 90 Nolu Faturada, \"TELEFON\" Ürününde Kullanılmıştır."});
    // After the refusal the cell shows the stored serial again. The two rows are that serial and
    // the empty one, so typing over has not added a row.
    EXPECT_EQ(shownText(grid, 0, kSerialColumn), QStringLiteral("SN07"));
    EXPECT_EQ(shownRowCount(grid), 2);
}

TEST_F(SerialWindowsTest, aSoldSerialIsNotDeletedFromThePurchaseEntry) {
    registerSerial(db(), company(), purchaseLine(100, 2), "SN01");
    registerSerial(db(), company(), purchaseLine(100, 2), "SN02");
    ASSERT_EQ(sellSerial(db(), company(), saleLine(2), "SN01"), std::nullopt);
    open(kSerialPurchaseClass, purchaseLine(100, 2));
    auto* grid = widget<QTableView>(window, "DBGrid1");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    click(window, "Sil");
    EXPECT_EQ(lineSerials(100), (QStringList{"SN01", "SN02"}));
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{"SN01 Seri numarası 500 Nolu Faturada TELEFON ürünü için girişi yapılmıştır!"});
    grid->setCurrentIndex(grid->model()->index(1, 0));
    click(window, "Sil");
    EXPECT_EQ(lineSerials(100), QStringList{"SN01"});
}

TEST_F(SerialWindowsTest, theSaleEntrySellsAndReleasesSerials) {
    registerSerial(db(), company(), purchaseLine(100, 3), "SN01");
    registerSerial(db(), company(), purchaseLine(100, 3), "SN02");
    open(kSerialSaleClass, saleLine(1));
    auto* edit = widget<QLineEdit>(window, "SeriNo");
    typeText(edit, "SN01");
    pressKey(edit, Qt::Key_Return);
    auto* sold = widget<QTableView>(window, "DBGrid1");
    ASSERT_EQ(shownRowCount(sold), 1);
    // The field empties after a sale and after a refusal alike, ready for the next serial.
    EXPECT_TRUE(edit->text().isEmpty());
    typeText(edit, "SN02");
    pressKey(edit, Qt::Key_Return);
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Bu Ürün için Seri Okutma Limiti Doldu...."});
    EXPECT_TRUE(edit->text().isEmpty());
    // F4 releases the serial in the grid: its sale columns are cleared and the place is free for
    // SN02.
    pressKey(window, Qt::Key_F4);
    EXPECT_EQ(shownRowCount(sold), 0);
    EXPECT_EQ(findSerial(db(), company(), "SN01")->value("SATISFIRKOD").toDouble(), 0);
    typeText(edit, "SN02");
    pressKey(edit, Qt::Key_Return);
    EXPECT_EQ(shownRowCount(sold), 1);
}

TEST_F(SerialWindowsTest, twoSaleWindowsCannotSellOneSerialTwice) {
    registerSerial(db(), company(), purchaseLine(100, 3), "SN01");
    open(kSerialSaleClass, saleLine(1));
    QWidget* first = window;
    auto other = saleLine(1);
    other.SATFATNO = 600;
    // Both windows are open before the first sale, so the second was opened while SN01 was free.
    // Its refusal has to come from the row as it stands at the moment of selling.
    QWidget* second = run->context.forms().open(QString::fromLatin1(kSerialSaleClass), other);
    auto* edit = widget<QLineEdit>(first, "SeriNo");
    typeText(edit, "SN01");
    pressKey(edit, Qt::Key_Return);
    edit = widget<QLineEdit>(second, "SeriNo");
    typeText(edit, "SN01");
    pressKey(edit, Qt::Key_Return);
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{"SN01 Seri numarası 500 Nolu Faturada TELEFON ürünü için girişi yapılmıştır!"});
    EXPECT_EQ(findSerial(db(), company(), "SN01")->value("SATFATNO").toDouble(), 500);
    // The fixture deletes only the first window.
    delete second;
}

TEST_F(SerialWindowsTest, trackingConvertsTheSerialAndSearchesEveryCompany) {
    registerSerial(db(), QStringLiteral("ZZ"), purchaseLine(300, 1), "SN01");
    open(kSerialTrackingClass);
    auto* edit = widget<QLineEdit>(window, "SeriNo");
    typeText(edit, "sn01");
    pressKey(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QStringLiteral("SN01"));
    EXPECT_EQ(shownRowCount(widget<QTableView>(window, "DBGrid1")), 1);
    // With Degistirme the text is searched as typed. The look-up minds case, so sn01 misses the
    // stored SN01, which the converted text had found.
    click(widget<QRadioButton>(window, "Degistirme"));
    replaceText(edit, "sn01");
    pressKey(edit, Qt::Key_Return);
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Belirtilen Seri No, alışlarda bulunamadı!"});
}

TEST_F(SerialWindowsTest, theMaterialRegisterRefusesAnEmptyFieldThenSavesAndReloads) {
    open(kMaterialSerialClass);
    const auto type = [this](const char* field, const QString& text) {
        replaceText(widget<QLineEdit>(window, field), text);
    };
    type("SERINO", "MS-1");
    type("ARACPLAKASI", "07 ABC 12");
    type("MODELI", "2020");
    type("MARKASI", "KAMYON");
    click(window, "Kaydet");
    // RENGI is still empty and stops the save. The fields typed so far keep their text, so only
    // the rest is typed before the second try.
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Rengi Alanı   Boş"});
    type("RENGI", "BEYAZ");
    type("MALADI", "POMPA");
    click(window, "Kaydet");
    EXPECT_EQ(db().scalar("SELECT MALADI FROM urunseri WHERE SERINO = 'MS-1'").toString(),
              QStringLiteral("POMPA"));
    EXPECT_EQ(db().scalar("SELECT TARIH FROM urunseri WHERE SERINO = 'MS-1'").toDate(), QDate(2026, 12, 17));
    EXPECT_TRUE(widget<QLineEdit>(window, "SERINO")->text().isEmpty());
    // MALKODU is set directly in the table to show that a reload and a save in the window keep it.
    db().exec("UPDATE urunseri SET MALKODU = 'K1' WHERE SERINO = 'MS-1'");
    auto* serial = widget<QLineEdit>(window, "SERINO");
    typeText(serial, "MS-1");
    // Enter on a serial on file loads its row, so the save that follows updates it; the grid ends
    // with one row, not two.
    pressKey(serial, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(window, "MALADI")->text(), QStringLiteral("POMPA"));
    type("RENGI", "KIRMIZI");
    click(window, "Kaydet");
    EXPECT_EQ(db().scalar("SELECT RENGI FROM urunseri WHERE SERINO = 'MS-1'").toString(),
              QStringLiteral("KIRMIZI"));
    EXPECT_EQ(db().scalar("SELECT MALKODU FROM urunseri WHERE SERINO = 'MS-1'").toString(),
              QStringLiteral("K1"));
    EXPECT_EQ(shownRowCount(widget<QTableView>(window, "DBGrid1")), 1);
}

TEST_F(SerialWindowsTest, theSerialWindowsAreRegisteredByClassName) {
    for (const char* name : {kSerialPurchaseClass, kSerialSaleClass, kSerialTrackingClass,
                             kMaterialSerialClass, kAssemblyListClass})
        EXPECT_TRUE(run->context.forms().isRegistered(QString::fromLatin1(name))) << name;
}

}  // namespace
}  // namespace zitra::stock::test
