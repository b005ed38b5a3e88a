/*
 * Drives the exit ticket window as an operator would, through keys, clicks and simulated scale
 * readings, and then checks the screen fields, the stored rows and the printed text. The fixture
 * refills the tables and opens a new window for each test, with two slips still waiting for their
 * second weighing. A typical test picks a slip, feeds a reading, edits fields or crate lines and
 * saves. Prompts, pickers and dialogs are answered by recorders in the shared test context, so
 * their expected answers are registered before the key or click that needs them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "db/change_counter.h"
#include "serial/fake_serial_line.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/exit_ticket_window.h"
#include "weighbridge-app/gate_pickers.h"
#include "weighbridge-app/port_store.h"
#include "weighbridge-app/slip_store.h"

using namespace zitra::weighbridge;
using namespace zitra::testing;
using zitra::serial::FakeSerialLine;
using zitra::session::Answer;

namespace {

// The fixed day stands in for the real date: the clock is set to it, the slips carry it as entry
// date, and a saved exit must show it in CIKISTARIHI.
const QDate kToday(2026, 12, 17);

class ExitTicketTest : public ::testing::Test {
  public:
    void SetUp() override {
        // The program home points at a temporary directory before any row is written or window
        // opened, and TearDown restores it.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        clearTables({"kantargiris", "kasagiriscikis", "port", "hesapturu", "bolgetanimi", "firma", "stok",
                     "sozlesme"});
        // The rows below depend on one another: the slips name the firm, account type, fruit and
        // region by code, and the contract must match all four of those codes to be found for
        // them.
        auto& db = testDatabase();
        zitra::serial::PortRow port;
        port.PORT = "0";
        port.DATABOYU = 10;
        port.DATABASLANGIC = 3;
        port.ALINACAKBILGI = 6;
        writePortRow(db, port, storedPortCounter(db), zitra::db::saveMark());
        db.exec("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES ('1', 3, 'ÜRETİCİ')");
        db.exec("INSERT INTO bolgetanimi (SIRKOD, BOLGEADI) VALUES ('1', 'FİNİKE')");
        // The database assigns the region its number, so it is read back here and used for both
        // the contract and the slips. It must be set before putSlip() runs.
        region = db.scalar("SELECT IDNO FROM bolgetanimi").toDouble();
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU) VALUES ('1', 120, 'ALİ VELİ', 3)");
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, STOKTIP_ADI, NETAGIRLIK) VALUES "
            "('1', 'M1', 'PORTAKAL', 'MEYVE', 0), ('1', 'K1', 'PLASTİK KASA', 'KASA', 2)");
        db.exec(
            "INSERT INTO sozlesme (SIRKOD, FIRKOD, HESAPTURUKODU, MALKODU, BOLGEKODU, FIYAT, NAKLIYE, "
            "KOMISYON, "
            "YUKLEME) VALUES ('1', 120, 3, 'M1', ?, 1.25, 0.0625, 0.03125, 0.125)",
            {region});
        // Slip 1 has a gross weight and lacks its tare, while slip 2 has a tare and lacks its
        // gross. In the pending list they are rows 0 and 1, which the tests rely on.
        putSlip(1, "07 AB 1", 12000, 0);
        putSlip(2, "34 CD 2", 0, 3000);
        // Database and clock go into the context before open(), because the window is built from
        // that context.
        run.context.setDatabase(&db);
        run.clock.setNow(QDateTime(kToday, QTime(11, 20, 5)));
        open();
    }

    void TearDown() override {
        // The window goes first, while the context, the program home and the members its callbacks
        // write to still exist.
        window.reset();
        zitra::testing::restoreProgramHome();
    }

    void open() {
        window.reset(createExitTicketWindow(
            run.context,
            [this] {
                // The fixture keeps this pointer only so that weigh() can feed the line, and does
                // not delete the object itself. It stays null until the window asks for a line.
                line = new FakeSerialLine;
                return line;
            },
            [this](zitra::report::Report& report) {
                // Each print adds one entry, its texts joined by line breaks, so the list size
                // counts the prints. The outcome is read from the member at print time, which lets
                // a test choose a failure after the window is already open.
                printed << report.prepared().texts(0).join('\n');
                return printOutcome;
            }));
        window->show();
        // Leaving a field counts only in the active window, as on the desktop.
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void putSlip(double number, const QString& plate, double gross, double tare) {
        testDatabase().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA, MALKODU, MALADI, FIRKOD, "
            "FIRMAADI, HESAPTURU, BOLGEKODU, BURUT, DARA, GIRISTARIHI) "
            "VALUES ('1', 10, ?, ?, 'M1', 'PORTAKAL', 120, 'ALİ VELİ', 3, ?, ?, ?, ?)",
            {number, plate, region, gross, tare, kToday});
    }

    template <typename T = QLineEdit>
    T* field(const char* name) {
        return widget<T>(window.get(), name);
    }

    // Simulates one settled weighing: the same frame arrives six times, then the indicator timer's
    // signal is raised by name. The direct connection runs the window's handler before this
    // returns, so callers can check fields at once without waiting for the timer. Callers pad the
    // figure to six characters, as in "  2000", which keeps the frame length constant.
    void weigh(const QByteArray& text) {
        for (int i = 0; i < 6; ++i) line->feed("ST,GS," + text + "kg\r\n");
        QMetaObject::invokeMethod(window->findChild<QTimer*>("indicatorTimer"), "timeout",
                                  Qt::DirectConnection);
    }

    QTableView* pending() { return widget<QTableView>(window.get(), "pendingList"); }

    void takePending(int row) { doubleClickCell(pending(), row); }

    // A slip that does not exist comes back as an empty map, so isEmpty() tests for a deletion,
    // and a missing value reads as 0.
    QVariantMap stored(double number) {
        return loadSlip(testDatabase(), SlipType::Fruit, number).value_or(QVariantMap{});
    }

    QTemporaryDir home;
    TestContext run;
    std::unique_ptr<QWidget> window;
    FakeSerialLine* line = nullptr;
    QStringList printed;
    zitra::report::Outcome printOutcome;
    double region = 0;
};

}  // namespace

TEST_F(ExitTicketTest, aLoadedVehicleLeavingEmptyIsWeighedPricedStoredAndPrinted) {
    ASSERT_EQ(shownRowCount(pending()), 2);
    takePending(0);
    EXPECT_EQ(field("GIRISKODU")->text(), "1");
    EXPECT_EQ(field("FIRMAADI")->text(), "ALİ VELİ");
    // With index 1 the reading fills DARA, the tare; with the selection left alone, as for slip 2
    // in other tests, it fills BURUT, the gross.
    field<QComboBox>("exitLoad")->setCurrentIndex(1);
    weigh("  2000");
    EXPECT_EQ(field("DARA")->text(), "2000");
    EXPECT_EQ(field("NET")->text(), "10000");
    // A waste rate of 2.5 percent on the net of 12000 - 2000 = 10000 gives 250 kg of waste and
    // leaves 9750.
    replaceText(field("FIREORANI"), "2.5");
    typeText(field("ADISOYADI"), "veli");
    EXPECT_EQ(field("FIREKG")->text(), "250");
    EXPECT_EQ(field("FIRESIZ")->text(), "9750");
    pressKey(field("PLAKA"), Qt::Key_F2);

    const QVariantMap slip = stored(1);
    EXPECT_EQ(slip.value("NET").toDouble(), 10000);
    EXPECT_EQ(slip.value("FIREKG").toDouble(), 250);
    EXPECT_EQ(slip.value("FIRESIZ").toDouble(), 9750);
    EXPECT_EQ(slip.value("FIYAT").toDouble(), 1.25);
    // The amount is the waste-free weight times the sum of the contract's four rates: 1.25 +
    // 0.0625 + 0.03125 + 0.125 = 1.46875, so 9750 kg comes to 14320.3125.
    EXPECT_DOUBLE_EQ(slip.value("TUTAR").toDouble(), 9750 * 1.46875);
    EXPECT_GT(slip.value("SOZLESMENO").toDouble(), 0);
    // The seeded slip holds only codes for account type and region; their names are filled in by
    // the time it is saved.
    EXPECT_EQ(slip.value("SATICIADI").toString(), "ÜRETİCİ");
    EXPECT_EQ(slip.value("BOLGEADI").toString(), "FİNİKE");
    EXPECT_EQ(slip.value("CIKISTARIHI").toDate(), kToday);
    ASSERT_EQ(printed.size(), 1) << run.prompter.messageTexts().join('\n').toStdString();
    EXPECT_TRUE(printed.front().contains("07 AB 1"));
    EXPECT_FALSE(window->isVisible());
    // Saving hid the window. Showing it again must reload the pending list, where the finished
    // slip 1 no longer appears.
    window->show();
    EXPECT_EQ(shownRowCount(pending()), 1);
}

TEST_F(ExitTicketTest, underLoadedExitAReadingNeedsATareBesideItAndAnEmptyInVehicleGetsItsGross) {
    takePending(0);
    weigh("  9000");
    // Slip 1 has no tare, so with the loaded exit selected the reading of 9000 is not taken and
    // the gross stays at 12000. Slip 2 has a tare of 3000, so 15000 is accepted as gross and the
    // net becomes 12000.
    EXPECT_EQ(field("BURUT")->text(), "12000");
    replaceText(field("GIRISKODU"), "");
    takePending(1);
    weigh(" 15000");
    EXPECT_EQ(field("BURUT")->text(), "15000");
    EXPECT_EQ(field("NET")->text(), "12000");
}

TEST_F(ExitTicketTest, theCratesComeOffTheNetAtEveryReading) {
    // The exit date is set here because a slip loaded by its number does not get one, and saving
    // is refused while it is empty.
    testDatabase().exec(
        "UPDATE kantargiris SET KASAMIKTARI = 100, CIKANKASA = 20, CIKISTARIHI = ? "
        "WHERE GIRISKODU = 1",
        {kToday});
    testDatabase().exec(
        "INSERT INTO kasagiriscikis (SIRKOD, GIRISKODU, SIRA, MALKODU, MALADI, MIKTAR) "
        "VALUES ('1', 1, 1, 'K1', 'PLASTİK KASA', 100)");
    replaceText(field("GIRISKODU"), "1");
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    field<QComboBox>("exitLoad")->setCurrentIndex(1);
    weigh("  2000");
    // 100 crates came in and 20 left, so 80 crates at 2 kg, 160 kg in all, come off the 10000
    // difference.
    EXPECT_EQ(field("NET")->text(), "9840");
    click(window.get(), "saveButton");
    const QVariantMap slip = stored(1);
    EXPECT_EQ(slip.value("KASAKG").toDouble(), 160);
    EXPECT_EQ(slip.value("NET").toDouble(), 9840);
    // Saving the slip again must not duplicate the crate line it was loaded with.
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM kasagiriscikis").toInt(), 1);
}

TEST_F(ExitTicketTest, aSlipLoadedByNumberKeepsItsEmptyExitDateAndASilentIndicatorIsNoWeighing) {
    replaceText(field("GIRISKODU"), "1");
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    field<QComboBox>("exitLoad")->setCurrentIndex(1);
    // The timer fires with nothing fed, so no weight is taken and the first save is refused. The
    // exit date is also empty at that moment, yet only the weighing message appears: that check
    // comes first, and the date is reported once a reading exists.
    QMetaObject::invokeMethod(window->findChild<QTimer*>("indicatorTimer"), "timeout", Qt::DirectConnection);
    click(window.get(), "saveButton");
    weigh("  2000");
    click(window.get(), "saveButton");
    EXPECT_EQ(run.prompter.messageTexts(),
              (QStringList{"Tartma İşlemi Yapılmadı Henüz", "Çıkış Tarihi Boş"}));
    EXPECT_EQ(stored(1).value("NET").toDouble(), 0);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(ExitTicketTest, thePlateSearchNarrowsThePendingList) {
    // The search text is split at the space: "34" and "2" both occur in "34 CD 2" although the
    // whole text "34 2" does not.
    typeText(field("pendingSearch"), "34 2");
    ASSERT_EQ(shownRowCount(pending()), 1);
    EXPECT_EQ(shownText(pending(), 0, 0), "34 CD 2");
    EXPECT_EQ(shownText(pending(), 0, 2), "2");
    replaceText(field("pendingSearch"), "");
    EXPECT_EQ(shownRowCount(pending()), 2);
}

TEST_F(ExitTicketTest, aFailedPrintLeavesTheSlipStored) {
    printOutcome = zitra::report::Outcome::failure("Yazıcı bulunamadı");
    takePending(0);
    field<QComboBox>("exitLoad")->setCurrentIndex(1);
    weigh("  2000");
    click(window.get(), "saveButton");
    // The printer's message reaches the operator, but the save is not undone by it.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yazıcı bulunamadı"});
    EXPECT_EQ(stored(1).value("NET").toDouble(), 10000);
}

TEST_F(ExitTicketTest, deletingALoadedSlipRemovesItsCrateLinesAndAnApprovedSlipIsRefused) {
    // Several lines are needed to show that deleting the slip removes all its crate lines and not
    // just one.
    for (int sira = 1; sira <= 3; ++sira)
        testDatabase().exec("INSERT INTO kasagiriscikis (SIRKOD, GIRISKODU, SIRA) VALUES ('1', 1, ?)",
                            {sira});
    testDatabase().exec("UPDATE kantargiris SET KONAY = 1 WHERE GIRISKODU = 2");
    replaceText(field("GIRISKODU"), "2");
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::Yes);
    pressKey(field("PLAKA"), Qt::Key_F3);
    // KONAY = 1 marks slip 2 as approved, so even an answer of Yes leads to the refusal and the
    // row survives.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{approvedSlipRefusal()});
    replaceText(field("GIRISKODU"), "1");
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::Yes);
    pressKey(field("PLAKA"), Qt::Key_F3);
    EXPECT_TRUE(stored(1).isEmpty());
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM kasagiriscikis").toInt(), 0);
    EXPECT_FALSE(stored(2).isEmpty());
}

TEST_F(ExitTicketTest, aCrateLinePickedAndCountedIsTotalledAndStoredWithTheSlip) {
    run.pickers.expectPick(pickers::kStocks,
                           QVariantMap{{"KODU", "K1"}, {"ADI", "PLASTİK KASA"}, {"NETAGIRLIK", 2.0}});
    run.dialogs.expect("TicketPicker", [](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableView*>("liste");
        // The picker opens with its second row current, so pressing Return there brings slip 2
        // into the window.
        EXPECT_EQ(grid->currentIndex().row(), 1);
        pressKey(grid, Qt::Key_Return);
        return dialog.result();
    });
    click(window.get(), "listButton");
    EXPECT_EQ(field("GIRISKODU")->text(), "2");
    auto* grid = field<QTableView>("crateGrid");
    // Insert adds an empty crate line and F11 fills it from the stock picker; typing 12 then gives
    // 12 x 2 kg = 24 and moves the cursor on to column 3.
    pressKey(grid, Qt::Key_Insert);
    pressKey(grid, Qt::Key_F11);
    typeIntoCell(grid, 0, 2, "12");
    EXPECT_EQ(shownRows(grid), (QList<QStringList>{{"K1", "PLASTİK KASA", "12", "2", "24"}}));
    EXPECT_EQ(grid->currentIndex().column(), 3);
    EXPECT_EQ(field("KASAMIKTARI")->text(), "12");
    weigh(" 15000");
    click(window.get(), "saveButton");
    const auto lines = testDatabase().rows("SELECT * FROM kasagiriscikis");
    ASSERT_EQ(lines.size(), 1u) << run.prompter.messageTexts().join('\n').toStdString();
    EXPECT_EQ(lines.front().value("GIRISKODU").toDouble(), 2);
    EXPECT_EQ(lines.front().value("MALKODU").toString(), "K1");
    EXPECT_EQ(lines.front().value("MIKTAR").toDouble(), 12);
    EXPECT_EQ(lines.front().value("TOPRAMDARA").toDouble(), 24);
    // The crate line also records the fruit of its slip, next to the crate's own stock code.
    EXPECT_EQ(lines.front().value("MEYVEKODU").toString(), "M1");
    EXPECT_EQ(stored(2).value("KASAMIKTARI").toDouble(), 12);
}

TEST_F(ExitTicketTest, aCrateCellRefusesTextThatIsNoFigureAndKeepsTheCountItHad) {
    run.pickers.expectPick(pickers::kStocks,
                           QVariantMap{{"KODU", "K1"}, {"ADI", "PLASTİK KASA"}, {"NETAGIRLIK", 2.0}});
    takePending(0);
    field<QComboBox>("exitLoad")->setCurrentIndex(1);
    weigh("  2000");
    auto* grid = field<QTableView>("crateGrid");
    grid->setFocus();
    pressKey(grid, Qt::Key_Insert);
    pressKey(grid, Qt::Key_F11);
    typeIntoCell(grid, 0, 2, "12");
    for (const char* typed : {"1,2,3", "12a"}) {
        SCOPED_TRACE(typed);
        // Earlier messages are dropped so that each bad text must produce exactly one of its own.
        run.prompter.clearRecorded();
        typeIntoCell(grid, 0, 2, QString::fromLatin1(typed));
        // Pending events run first, so the cursor checks see where it finally rests: back in the
        // refused cell, not in column 3 as after an accepted count.
        QApplication::processEvents();
        EXPECT_EQ(run.prompter.messageTexts(),
                  QStringList{
                      QStringLiteral("Miktar Alanına Yazılan \"%1\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")
                          .arg(QString::fromLatin1(typed))});
        EXPECT_EQ(shownRows(grid), (QList<QStringList>{{"K1", "PLASTİK KASA", "12", "2", "24"}}));
        EXPECT_EQ(grid->currentIndex().row(), 0);
        EXPECT_EQ(grid->currentIndex().column(), 2);
    }
    pressKey(field("PLAKA"), Qt::Key_F2);
    const auto lines = testDatabase().rows("SELECT MIKTAR, TOPRAMDARA FROM kasagiriscikis");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().value("MIKTAR").toDouble(), 12);
    EXPECT_EQ(lines.front().value("TOPRAMDARA").toDouble(), 24);
}

TEST_F(ExitTicketTest, cratesTypedIntoTheGridOfAVehicleLeavingEmptyComeOffTheStoredNet) {
    run.pickers.expectPick(pickers::kStocks,
                           QVariantMap{{"KODU", "K1"}, {"ADI", "PLASTİK KASA"}, {"NETAGIRLIK", 2.0}});
    takePending(0);
    field<QComboBox>("exitLoad")->setCurrentIndex(1);
    weigh("  2000");
    auto* grid = field<QTableView>("crateGrid");
    grid->setFocus();
    pressKey(grid, Qt::Key_Insert);
    ASSERT_EQ(shownRowCount(grid), 1);
    pressKey(grid, Qt::Key_F11);
    EXPECT_EQ(shownText(grid, 0, 1), "PLASTİK KASA");
    pressKey(grid, Qt::Key_Return);  // on to "Miktar"
    ASSERT_EQ(grid->currentIndex().column(), 2);
    // The crates are entered after the reading and no new reading follows, so the stored net of
    // 10000 - 200 = 9800 shows that the correction does not depend on weighing last.
    typeIntoCell(grid, 0, 2, "100");
    EXPECT_EQ(shownText(grid, 0, 4), "200");
    EXPECT_EQ(field("KASAMIKTARI")->text(), "100");
    pressKey(field("PLAKA"), Qt::Key_F2);

    const QVariantMap slip = stored(1);
    EXPECT_EQ(slip.value("KASAMIKTARI").toDouble(), 100);
    EXPECT_EQ(slip.value("KASAKG").toDouble(), 200);
    EXPECT_EQ(slip.value("NET").toDouble(), 9800);
    const auto lines = testDatabase().rows("SELECT MALADI, MIKTAR, TOPRAMDARA FROM kasagiriscikis");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().value("MALADI").toString(), "PLASTİK KASA");
    EXPECT_EQ(lines.front().value("MIKTAR").toDouble(), 100);
    EXPECT_EQ(lines.front().value("TOPRAMDARA").toDouble(), 200);
}

TEST_F(ExitTicketTest, thePendingListHasRoomForSeveralVehicles) {
    QTableView* list = pending();
    // The viewport must be at least four default rows high, so a layout change cannot squeeze the
    // list down to a line or two.
    EXPECT_GE(list->viewport()->height(), 4 * list->verticalHeader()->defaultSectionSize());
}
