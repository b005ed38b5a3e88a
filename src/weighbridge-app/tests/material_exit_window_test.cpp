/*
 * Drives the material exit window through its widgets, from a weight text on a serial line to the
 * stored row and the printed voucher. The fixture readies a pseudo-terminal pair and the seeded
 * slips before it creates the window, and a callback collects the text of each print in place of a
 * printer. A test loads a slip by plate or number, sends a reading that becomes the tare, then
 * presses F2 to save, F3 to delete or F8 to print. It then compares the fields, the database rows
 * and the collected prints.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "serial/pty_pair.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/material_vouchers_window.h"
#include "weighbridge-app/tests/gate_port_fixture.h"

using namespace zitra::weighbridge;
using namespace zitra::testing;
using zitra::session::Answer;
using zitra::weighbridge::gate_tests::nameComPort;
using zitra::weighbridge::gate_tests::settle;

namespace {

class MaterialExitTest : public ::testing::Test {
  public:
    // A failed ASSERT in here skips the test body, but TearDown still runs, so the clean-up must
    // cope with a window that was not created.
    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        ASSERT_TRUE(pair.start());
        ASSERT_TRUE(nameComPort(home.path(), pair.device()));
        // The tests compare exact lists and row counts, so a row left over from another test would
        // break them.
        clearTables({"kantargiris", "kasagiriscikis", "hesapturu", "firma", "stok", "sozlesme", "sirket"});
        auto& db = testDatabase();
        db.exec("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES ('1', 3, 'ÜRETİCİ')");
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU) VALUES ('1', 120, 'ALİ VELİ', 3)");
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, STOKTIP_ADI) VALUES ('1', 'K1', 'KARTON', 'ADET', "
            "'MAMUL')");
        // Two material vehicles waiting; one completed; a fruit ticket and another company's slip that this
        // list never shows.
        db.exec(
            "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, PLAKA, MALKODU, MALADI, FIRKOD, FIRMAADI, "
            "HESAPTURU, BURUT, DARA, NET, FIREORANI, KASADARA, GIRISTARIHI, IRSALIYENO) VALUES "
            "('1', 4, 21, '34 AB 123', 'K1', 'KARTON', 120, 'ALİ VELİ', 3, 12000, 0, 0, 2, 2, '2026-12-17', "
            "'I-4'), "
            "('1', 5, 21, '34XAB9', 'K1', 'KARTON', 120, 'ALİ VELİ', 3, 9000, 0, 0, 0, 2, '2026-12-17', "
            "'I-5'), "
            "('1', 6, 21, '06 ZZ 1', 'K1', 'KARTON', 120, 'ALİ VELİ', 3, 8000, 3000, 5000, 0, 2, "
            "'2026-12-16', ''), "
            "('1', 4, 10, '07 FR 4', 'M1', 'PORTAKAL', 120, 'ALİ VELİ', 3, 11000, 0, 0, 0, 0, '2026-12-17', "
            "''), "
            "('2', 9, 21, '34 AB 999', 'K1', 'KARTON', 120, 'ALİ VELİ', 3, 7000, 0, 0, 0, 0, '2026-12-17', "
            "'')");
        // The INSERT above names no exit date, so slip 6 gets its own here. Its tare of 3000 is
        // what keeps it out of the waiting list.
        db.exec("UPDATE kantargiris SET CIKISTARIHI = '2026-12-16' WHERE GIRISKODU = 6 AND FISTUR = 21");
        // The fruit ticket 4's crate lines.
        db.exec(
            "INSERT INTO kasagiriscikis (SIRKOD, GIRISKODU, SIRA, MALADI, GELEN) VALUES ('1', 4, 1, 'KASA', "
            "40), "
            "('1', 4, 2, 'KASA', 10)");
        run.context.setDatabase(&db);
        // The fixed clock supplies the expected exit date of 18.12.2026 and the exit time of 14:05
        // when a picked slip is saved.
        run.clock.setNow(QDateTime(QDate(2026, 12, 18), QTime(14, 5, 0)));
        // The callback keeps the text of the first page and reports success, so the size of
        // printed tells how many prints were made.
        window.reset(createMaterialExitWindow(run.context, [this](zitra::report::Report& report) {
            printed << report.prepared().texts(0).join('\n');
            return zitra::report::Outcome::success();
        }));
        window->show();
    }

    // The window goes first because its print callback writes to printed. That member is declared
    // after window, so leaving both to normal member destruction would destroy the list before the
    // window.
    void TearDown() override {
        window.reset();
        pair.stop();
        zitra::testing::restoreProgramHome();
    }

    template <typename T = QLineEdit>
    T* field(const char* name) {
        return widget<T>(window.get(), name);
    }

    QTableView* waiting() { return widget<QTableView>(window.get(), "waitingList"); }

    QStringList waitingPlates() { return shownColumn(waiting(), 0); }

    // Looks the row up by the plate in the first shown column, so a test doesn't depend on the
    // sort order. A failed ASSERT leaves only this helper; the calling test goes on with nothing
    // picked.
    void pick(const QString& plate) {
        const int row = waitingPlates().indexOf(plate);
        ASSERT_GE(row, 0) << plate.toStdString();
        doubleClickCell(waiting(), row);
    }

    // Emits the timer's signal directly, so a test decides when a reading is taken over and
    // needn't wait for the interval.
    void tick() {
        QMetaObject::invokeMethod(window->findChild<QTimer*>("Timer1"), "timeout", Qt::DirectConnection);
    }

    // The order matters: the text must be written and settled before the tick, because the tick is
    // the step that moves a received weight into the voucher.
    void send(const QByteArray& text) {
        ASSERT_TRUE(pair.writeToPeer(text));
        settle();
        tick();
    }

    // The number alone doesn't identify a slip: the seed holds a 4 of type 21 and a 4 of type 10.
    // An empty map means that no such row exists, which the delete test relies on.
    QVariantMap stored(double number, int type = 21) {
        const auto rows = testDatabase().rows(
            "SELECT * FROM kantargiris WHERE SIRKOD = '1' AND GIRISKODU = ? AND FISTUR = ?", {number, type});
        return rows.empty() ? QVariantMap() : rows.front();
    }

    QTemporaryDir home;
    zitra::serial::PtyPair pair;
    TestContext run;
    std::unique_ptr<QWidget> window;
    QStringList printed;
};

}  // namespace

TEST_F(MaterialExitTest, theWaitingListHoldsCompanyOnesMaterialSlipsWithoutATareAndFollowsTheSearch) {
    EXPECT_EQ(waitingPlates(), (QStringList{"34 AB 123", "34XAB9"}));
    struct Case {
        const char* search;
        QStringList plates;
    };
    // A space in the search stands for any text: "34 AB" also finds "34XAB9", while "AB 1"
    // doesn't, since no 1 follows its AB. A lone quote must match nothing and raise no database
    // error, and an empty search brings both plates back.
    const Case cases[] = {{"34 AB", {"34 AB 123", "34XAB9"}},
                          {"AB 1", {"34 AB 123"}},
                          {"'", {}},
                          {"", {"34 AB 123", "34XAB9"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        replaceText(field("waitingSearch"), c.search);
        EXPECT_EQ(waitingPlates(), c.plates);
    }
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(MaterialExitTest, aPickedSlipTakesTheTareReadAfterThePickAndIsCompletedPricedAndPrinted) {
    auto& db = testDatabase();
    // The four rates add up to 1.5 + 0.1 + 0.05 + 0.05 = 1.7 per kilogram.
    db.exec(
        "INSERT INTO sozlesme (SIRKOD, FIRKOD, MALKODU, BOLGEKODU, FIYAT, NAKLIYE, KOMISYON, YUKLEME) VALUES "
        "('1', 120, 'K1', 0, 1.5, 0.1, 0.05, 0.05)");
    // A reading from before the pick belonged to the vehicle before.
    send("xyz03000");
    pick("34 AB 123");
    EXPECT_EQ(field("PLAKA")->text(), "34 AB 123");
    EXPECT_EQ(field("MALADI")->text(), "KARTON");
    EXPECT_EQ(field("FIRMAADI")->text(), "ALİ VELİ");
    EXPECT_EQ(field("CIKISTARIHI")->text(), "18.12.2026");
    // This tick brings no new text, so the tare must stay 0 and not become the 3000 received
    // before the pick.
    tick();
    EXPECT_EQ(field("DARA")->text(), "0");
    send("xyz04500");
    EXPECT_EQ(field("DARA")->text(), "4500");
    EXPECT_EQ(field("NET")->text(), "7500");
    pressKey(field("ACIKLAMA"), Qt::Key_F2);

    const QVariantMap slip = stored(4);
    ASSERT_FALSE(slip.isEmpty());
    EXPECT_EQ(slip.value("DARA").toDouble(), 4500) << run.prompter.messageTexts().join('\n').toStdString();
    EXPECT_EQ(slip.value("NET").toDouble(), 7500);
    // The net is 12000 - 4500 = 7500. The slip's waste rate of 2 percent takes 150 off it, and the
    // price applies to the remaining 7350: 7350 x 1.7 = 12495.
    EXPECT_EQ(slip.value("FIREKG").toDouble(), 150);
    EXPECT_EQ(slip.value("FIRESIZ").toDouble(), 7350);
    EXPECT_DOUBLE_EQ(slip.value("TUTAR").toDouble(), 12495);
    EXPECT_EQ(slip.value("BURUT").toDouble(), 12000);
    EXPECT_EQ(slip.value("IRSALIYENO").toString(), "I-4");
    EXPECT_EQ(slip.value("SATICIADI").toString(), "ÜRETİCİ");
    EXPECT_EQ(slip.value("CIKISTARIHI").toDate(), QDate(2026, 12, 18));
    EXPECT_EQ(slip.value("CIKISSAATI").toTime(), QTime(14, 5, 0));
    // Still five rows: the save updates the waiting slip and adds none. The next two checks show
    // that the fruit ticket with the same number 4 and its 40 + 10 crates are left alone.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM kantargiris").toInt(), 5);
    EXPECT_EQ(stored(4, 10).value("PLAKA").toString(), "07 FR 4");
    EXPECT_EQ(db.scalar("SELECT SUM(GELEN) FROM kasagiriscikis WHERE GIRISKODU = 4").toDouble(), 50);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed.front().contains("STOK ÇIKIŞ FİŞİ"));
    EXPECT_TRUE(printed.front().contains("7.500 KG"));

    // The voucher is empty again and the slip has left the waiting list.
    EXPECT_EQ(field("PLAKA")->text(), "");
    EXPECT_EQ(field("GIRISKODU")->text(), "");
    EXPECT_EQ(waitingPlates(), QStringList{"34XAB9"});
}

TEST_F(MaterialExitTest, theSaveAndThePrintStopAtTheFirstFailingCheck) {
    pressKey(field("ACIKLAMA"), Qt::Key_F2);
    pressKey(field("ACIKLAMA"), Qt::Key_F8);
    pick("34XAB9");
    // No text was sent, so the tick leaves the tare at 0 and the save gets past the plate check
    // only to stop at the weighing check.
    tick();
    pressKey(field("ACIKLAMA"), Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), (QStringList{"Araç Plakası Girmediniz", "Araç Plakası Girmediniz",
                                                        "Tartma İşlemi Yapılmadı Henüz"}));
    EXPECT_EQ(stored(5).value("DARA").toDouble(), 0);
    EXPECT_TRUE(printed.isEmpty());
    // The print of a picked slip stores nothing.
    pressKey(field("ACIKLAMA"), Qt::Key_F8);
    // The print goes through although the tare is still 0, because it asks for the gross weight,
    // here 9000.
    EXPECT_EQ(printed.size(), 1);
    EXPECT_FALSE(stored(5).value("CIKISTARIHI").toDate().isValid());
}

TEST_F(MaterialExitTest, aDeleteRemovesThePickedSlipAloneAndLeavesTheFruitTicketsCrateLines) {
    pick("34 AB 123");
    run.prompter.expectQuestion("Kaydı Silmek", Answer::Yes);
    pressKey(field("ACIKLAMA"), Qt::Key_F3);
    EXPECT_TRUE(stored(4).isEmpty());
    EXPECT_EQ(stored(4, 10).value("PLAKA").toString(), "07 FR 4");
    // The crate lines carry a number but no slip type in this seed, so a delete by number alone
    // would take the fruit ticket's two lines with it.
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM kasagiriscikis WHERE GIRISKODU = 4").toInt(), 2);
    EXPECT_EQ(field("PLAKA")->text(), "");

    // With nothing picked a delete removes nothing.
    run.prompter.expectQuestion("Kaydı Silmek", Answer::Yes);
    pressKey(field("ACIKLAMA"), Qt::Key_F3);
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM kantargiris").toInt(), 4);
}

TEST_F(MaterialExitTest, aCompletedSlipReloadedByItsNumberIsSavedAgainWithANewTare) {
    // Slip 6 already has a tare and isn't in the waiting list, so it is loaded by typing its
    // number and pressing Return.
    field("GIRISKODU")->setText("6");
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    EXPECT_EQ(field("PLAKA")->text(), "06 ZZ 1");
    EXPECT_EQ(field("NET")->text(), "5000");
    // The new tare replaces the stored 3000 and the net is worked out afresh from the gross: 8000
    // - 2500 = 5500.
    send("xyz02500");
    EXPECT_EQ(field("NET")->text(), "5500");
    pressKey(field("ACIKLAMA"), Qt::Key_F2);
    EXPECT_EQ(stored(6).value("DARA").toDouble(), 2500)
        << run.prompter.messageTexts().join('\n').toStdString();
    EXPECT_EQ(stored(6).value("NET").toDouble(), 5500);
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM kasagiriscikis").toInt(), 2);
}
