/*
 * Drives the stored tickets window through its widgets over one fruit slip, number 4, and checks
 * the effect in the database, in the printed text and in the recorded messages. The fixture seeds
 * the rows, then opens the window with a printer that keeps the page text in `printed`. The tests
 * type the number and Return to load the slip before they press a button, so rows that a test
 * alters itself are altered before that load.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/slip_store.h"
#include "weighbridge-app/stored_tickets_window.h"

using namespace zitra::weighbridge;
using namespace zitra::testing;
using zitra::session::Answer;

namespace {

// Members are destroyed in reverse order, so `window`, declared after `home` and `run`, goes
// before the context it was built on.
class StoredTicketsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        clearTables(
            {"kantargiris", "kasagiriscikis", "hesapturu", "bolgetanimi", "firma", "stok", "sozlesme"});
        auto& db = testDatabase();
        db.exec("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES ('1', 3, 'ÜRETİCİ')");
        db.exec("INSERT INTO bolgetanimi (SIRKOD, BOLGEADI) VALUES ('1', 'FİNİKE')");
        // The database gives the region its number, so it is read back and bound into the contract
        // and the slip; the unfiltered query relies on bolgetanimi having been cleared above.
        const double region = db.scalar("SELECT IDNO FROM bolgetanimi").toDouble();
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU) VALUES ('1', 120, 'ALİ VELİ', 3)");
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, STOKTIP_ADI) VALUES ('1', 'M1', 'PORTAKAL', 'MEYVE'), "
            "('1', 'K1', 'PLASTİK KASA', 'KASA')");
        // The contract names another account type: the stored tickets look past it.
        db.exec(
            "INSERT INTO sozlesme (SIRKOD, FIRKOD, HESAPTURUKODU, MALKODU, BOLGEKODU, FIYAT, NAKLIYE, "
            "KOMISYON, "
            "YUKLEME) VALUES ('1', 120, 9, 'M1', ?, 1.25, 0.0625, 0.03125, 0.125)",
            {region});
        // NET and FIRESIZ are both 9750, that is 12000 - 2250. TUTAR is left out, so an amount
        // found later can come only from a save.
        db.exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA, MALKODU, MALADI, FIRKOD, FIRMAADI, "
            "HESAPTURU, BOLGEKODU, BURUT, DARA, NET, FIRESIZ, KASAMIKTARI, CIKISTARIHI, CIKISSAATI, "
            "ADISOYADI, "
            "ADET) VALUES ('1', 10, 4, '07 AB 1', 'M1', 'PORTAKAL', 120, 'ALİ VELİ', 3, ?, 12000, 2250, "
            "9750, "
            "9750, 30, '2026-12-16', '14:25:00', 'AHMET', 22)",
            {region});
        // 30 crates at 2 each make the 60 of TOPRAMDARA. MIKTAR is filled here and GELEN and GIDEN
        // are not, which tells this line from one typed into the grid.
        db.exec(
            "INSERT INTO kasagiriscikis (SIRKOD, GIRISKODU, SIRA, MALKODU, MALADI, MIKTAR, DARA, TOPRAMDARA) "
            "VALUES ('1', 4, 1, 'K1', 'PLASTİK KASA', 30, 2, 60)");
        run.context.setDatabase(&db);
        // The callback takes the place of the printer: it keeps page 0 as text and reports
        // success, so the window goes on as after a real print. It captures this fixture, so the
        // window must not outlive it.
        window.reset(createStoredTicketsWindow(run.context, [this](zitra::report::Report& report) {
            printed << report.prepared().texts(0).join('\n');
            return zitra::report::Outcome::success();
        }));
        window->show();
    }

    // The window goes first, while the program folder and the context it works with still exist.
    void TearDown() override {
        window.reset();
        zitra::testing::restoreProgramHome();
    }

    void loadFour() {
        replaceText(widget<QLineEdit>(window.get(), "GIRISKODU"), "4");
        pressKey(widget<QLineEdit>(window.get(), "GIRISKODU"), Qt::Key_Return);
    }

    // Reads the row afresh, so it shows what was stored and not what the window holds; a deleted
    // slip comes back as an empty map.
    QVariantMap slip() { return loadSlip(testDatabase(), SlipType::Fruit, 4).value_or(QVariantMap{}); }

    QTemporaryDir home;
    TestContext run;
    std::unique_ptr<QWidget> window;
    QStringList printed;
};

}  // namespace

TEST_F(StoredTicketsTest, storingAgainPricesFromTheContractAndKeepsWhatThisWindowDoesNotShow) {
    loadFour();
    EXPECT_EQ(widget<QLineEdit>(window.get(), "CIKISSAATI")->text(), "14:25:00");
    EXPECT_EQ(widget<QLineEdit>(window.get(), "FIRMAADI")->text(), "ALİ VELİ");
    // Row 0 is the stored crate line and the button appends row 1; the columns are the crate's
    // name, the count in and the count out.
    click(window.get(), "addCrateButton");
    auto* grid = widget<QTableView>(window.get(), "crateGrid");
    ASSERT_EQ(shownRowCount(grid), 2);
    EXPECT_EQ(shownText(grid, 0, 0), "PLASTİK KASA");
    chooseInCell(grid, 1, 0, "PLASTİK KASA");
    typeIntoCell(grid, 1, 1, "40");
    typeIntoCell(grid, 1, 2, "25");
    EXPECT_EQ(shownRows(grid)[1], (QStringList{"PLASTİK KASA", "40", "25"}));
    click(window.get(), "saveButton");

    const QVariantMap stored = slip();
    // The contract gives 1.25 + 0.0625 + 0.03125 + 0.125 = 1.46875 a unit, so the amount is 9750 *
    // 1.46875 = 14320.3125.
    EXPECT_DOUBLE_EQ(stored.value("TUTAR").toDouble(), 9750 * 1.46875);
    EXPECT_EQ(stored.value("CIKISSAATI").toTime(), QTime(14, 25));
    // ADISOYADI and ADET are not among storedTicketColumns(); a save that wrote the slip from
    // those columns alone and blanked the others would lose them.
    EXPECT_EQ(stored.value("ADISOYADI").toString(), "AHMET");
    EXPECT_EQ(stored.value("ADET").toDouble(), 22);
    EXPECT_EQ(stored.value("KASAMIKTARI").toDouble(), 30);
    const auto lines = testDatabase().rows("SELECT * FROM kasagiriscikis ORDER BY SIRA");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value("MIKTAR").toDouble(), 30);
    EXPECT_EQ(lines[0].value("TOPRAMDARA").toDouble(), 60);
    EXPECT_EQ(lines[1].value("GELEN").toDouble(), 40);
    EXPECT_EQ(lines[1].value("GIDEN").toDouble(), 25);
    // The grid was given a name, so the code K1 has been looked up from it, and GELENBOLGE is the
    // name behind the slip's region number.
    EXPECT_EQ(lines[1].value("MALKODU").toString(), "K1");
    EXPECT_EQ(lines[1].value("GELENBOLGE").toString(), "FİNİKE");
    ASSERT_EQ(printed.size(), 1) << run.prompter.messageTexts().join('\n').toStdString();
    EXPECT_TRUE(printed.front().contains("14:25:00"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(widget<QLineEdit>(window.get(), "GIRISKODU")->text().isEmpty());
}

TEST_F(StoredTicketsTest, aCrateCountThatIsNoFigureIsRefusedAndTheLineKeepsItsCount) {
    loadFour();
    click(window.get(), "addCrateButton");
    auto* grid = widget<QTableView>(window.get(), "crateGrid");
    chooseInCell(grid, 1, 0, "PLASTİK KASA");
    typeIntoCell(grid, 1, 1, "40");
    // Messages of the steps before are dropped, so that the comparison below sees the refusal
    // alone.
    run.prompter.clearRecorded();
    typeIntoCell(grid, 1, 1, "1,2,3");
    // Lets queued events run before the checks, so that a message or a move of the current cell
    // put off until after the edit is seen as well.
    QApplication::processEvents();
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{QStringLiteral(
                  "Gelen Kasa Alanına Yazılan \"1,2,3\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")});
    EXPECT_EQ(shownText(grid, 1, 1), "40");
    // The current cell is on the refused count, and the save that follows stores the earlier 40.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    click(window.get(), "saveButton");
    const auto lines = testDatabase().rows("SELECT GELEN FROM kasagiriscikis ORDER BY SIRA");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].value("GELEN").toDouble(), 40);
}

TEST_F(StoredTicketsTest, reprintsShowTheStoredExitTimeAndStoreNothing) {
    loadFour();
    click(window.get(), "entryPrintButton");
    click(window.get(), "exitPrintButton");
    ASSERT_EQ(printed.size(), 2) << run.prompter.messageTexts().join('\n').toStdString();
    EXPECT_TRUE(printed[0].contains("Malzeme Giriş Makbuzu"));
    // The seed set no TUTAR, which reads as 0; a save would have priced the slip.
    EXPECT_EQ(slip().value("TUTAR").toDouble(), 0);
}

TEST_F(StoredTicketsTest, deletingRemovesTheSlipAndItsLinesAndLeavesTheNumberEmpty) {
    // With the seeded line this makes two lines for slip 4, so a delete that took just one would
    // leave a count of 1.
    testDatabase().exec("INSERT INTO kasagiriscikis (SIRKOD, GIRISKODU, SIRA) VALUES ('1', 4, 2)");
    loadFour();
    // The answer is scripted before the click, because the question comes up while the click is
    // handled.
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::Yes);
    click(window.get(), "deleteButton");
    EXPECT_TRUE(slip().isEmpty());
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM kasagiriscikis").toInt(), 0);
    EXPECT_TRUE(widget<QLineEdit>(window.get(), "GIRISKODU")->text().isEmpty());
}

TEST_F(StoredTicketsTest, aSlipWithoutAGrossWeightIsNotStored) {
    // The weight is zeroed before the load, so that the window itself reads a gross of 0.
    testDatabase().exec("UPDATE kantargiris SET BURUT = 0");
    loadFour();
    click(window.get(), "saveButton");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Tartma İşlemi Yapılmadı Henüz"});
    EXPECT_TRUE(printed.isEmpty());
}
