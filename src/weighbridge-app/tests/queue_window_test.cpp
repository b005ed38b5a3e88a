/*
 * Drives the gate's queue window through its own widgets and checks what reaches the kantarlistesi
 * table and what the window shows afterwards. The fixture empties the tables, stores two firms and
 * sets the clock, so the expected day, time and numbers are exact. Most tests seed rows with
 * putRow, open a window and act on it; the one about two PCs calls the queue store directly on two
 * connections.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <memory>

#include "db/change_counter.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/queue_store.h"
#include "weighbridge-app/queue_window.h"

using namespace zitra::weighbridge;
using namespace zitra::testing;
using zitra::session::Answer;

namespace {

const QDate kQueueToday(2026, 12, 17);

class QueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearTables({"kantarlistesi", "firma"});
        // The firms belong to different companies. The window's sender box is expected to hold one
        // entry, so index 0 in the tests is FIRKOD 120.
        testDatabase().exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES ('1', 120, 'ALİ VELİ'), "
            "('2', 5, 'BAŞKA ŞİRKET')");
        run.context.setDatabase(&testDatabase());
        // The day and time expected in TARIH and SAAT come from this clock, not from the
        // machine's.
        run.clock.setNow(QDateTime(kQueueToday, QTime(7, 45, 10)));
    }

    std::unique_ptr<QWidget> open() {
        std::unique_ptr<QWidget> window(createQueueWindow(run.context));
        window->show();
        return window;
    }

    static void putRow(const QDate& day, double number, const QString& state = "Bekliyor") {
        testDatabase().exec("INSERT INTO kantarlistesi (SIRANO, TARIH, PLAKA, DURUMU) VALUES (?, ?, 'X', ?)",
                            {number, day, state});
    }

    // Carries no SIRANO: the number is given by storeQueueEntry, which returns it.
    static QueueEntry entry(const QString& plate) {
        QueueEntry e;
        e.TARIH = kQueueToday;
        e.PLAKA = plate;
        e.FIRKOD = 120;
        e.FIRMAADI = "ALİ VELİ";
        return e;
    }

    // Outlives the windows made from its context, since each test holds its window in a local that
    // is destroyed before the fixture's members.
    TestContext run;
};

QTableView* waiting(QWidget& window) {
    return widget<QTableView>(&window, "waitingList");
}

}  // namespace

TEST_F(QueueTest, theFirstVehicleOfADayIsNumberOneAndIsStoredWaiting) {
    // Yesterday's 37 must not count for today: numbering that ignored the day would propose 38
    // instead of 1.
    putRow(kQueueToday.addDays(-1), 37);
    auto window = open();
    EXPECT_EQ(widget<QLineEdit>(window.get(), "SIRANO")->text(), "1");
    EXPECT_EQ(widget<QComboBox>(window.get(), "FIRKOD")->count(), 1);
    // Typed in small letters on purpose; the stored row and the list are expected in capitals.
    typeText(widget<QLineEdit>(window.get(), "ARACTURU"), "kamyon");
    typeText(widget<QLineEdit>(window.get(), "PLAKA"), "07 ab 12");
    widget<QComboBox>(window.get(), "FIRKOD")->setCurrentIndex(0);
    click(window.get(), "saveButton");

    const auto rows = testDatabase().rows("SELECT * FROM kantarlistesi WHERE TARIH = ?", {kQueueToday});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("SIRANO").toDouble(), 1);
    EXPECT_EQ(rows.front().value("DURUMU").toString(), "Bekliyor");
    EXPECT_EQ(rows.front().value("ARACTURU").toString(), "KAMYON");
    EXPECT_EQ(rows.front().value("PLAKA").toString(), "07 AB 12");
    EXPECT_EQ(rows.front().value("FIRKOD").toDouble(), 120);
    EXPECT_EQ(rows.front().value("FIRMAADI").toString(), "ALİ VELİ");
    EXPECT_EQ(rows.front().value("SAAT").toTime(), QTime(7, 45, 10));
    ASSERT_EQ(shownRowCount(waiting(*window)), 1);
    // This is also the column order that the cell edits further down rely on: 1 is the state, 2
    // the plate and 7 the remark.
    EXPECT_EQ(shownRows(waiting(*window)).front(),
              (QStringList{"1", "Bekliyor", "07 AB 12", "KAMYON", "ALİ VELİ", "17.12.2026", "07:45:10", ""}));
    EXPECT_EQ(widget<QLineEdit>(window.get(), "SIRANO")->text(), "2");
    EXPECT_TRUE(widget<QLineEdit>(window.get(), "PLAKA")->text().isEmpty());
}

TEST_F(QueueTest, twoPcsQueueingTheSameDayGetDistinctNumbers) {
    auto other = openConnection("other-gate");
    // Both connections ask before either stores, so both are offered 1. The number is settled when
    // storing: the first entry gets 1 and the second 2, although 1 was proposed to it too.
    EXPECT_EQ(proposeQueueNumber(*other, kQueueToday), 1);
    EXPECT_EQ(proposeQueueNumber(testDatabase(), kQueueToday), 1);
    EXPECT_EQ(storeQueueEntry(*other, entry("A"), zitra::db::saveMark()), 1);
    EXPECT_EQ(storeQueueEntry(testDatabase(), entry("B"), zitra::db::saveMark()), 2);
    EXPECT_EQ(testDatabase().scalar("SELECT PLAKA FROM kantarlistesi WHERE SIRANO = 1").toString(), "A");
}

TEST_F(QueueTest, aSaveNeedsAPlateAndASender) {
    auto window = open();
    // Nothing is filled in yet, but one message is expected from this click, the one about the
    // plate. The sender's is expected from the second click, once a plate is there.
    click(window.get(), "saveButton");
    typeText(widget<QLineEdit>(window.get(), "PLAKA"), "07 AB 12");
    click(window.get(), "saveButton");
    EXPECT_EQ(run.prompter.messageTexts(),
              (QStringList{"Araç Plakası Girmediniz", "Gönderenin Adını Girmediniz"}));
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM kantarlistesi").toInt(), 0);
}

TEST_F(QueueTest, deleteOnlyDropsTheTypedEntryAndF2DoesNotSave) {
    // This stored row makes the form propose 2 and must survive the test: a count that stays at 1
    // shows that F2 added nothing and that the delete button left the stored row alone.
    putRow(kQueueToday, 1);
    auto window = open();
    EXPECT_EQ(widget<QLineEdit>(window.get(), "SIRANO")->text(), "2");
    typeText(widget<QLineEdit>(window.get(), "PLAKA"), "07 AB 12");
    widget<QComboBox>(window.get(), "FIRKOD")->setCurrentIndex(0);
    pressKey(widget<QLineEdit>(window.get(), "PLAKA"), Qt::Key_F2);
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM kantarlistesi").toInt(), 1);
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::Yes);
    click(window.get(), "deleteButton");
    EXPECT_TRUE(widget<QLineEdit>(window.get(), "PLAKA")->text().isEmpty());
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM kantarlistesi").toInt(), 1);
}

TEST_F(QueueTest, aVehicleMarkedWeighedInTheListIsStoredAndLeavesTheListAtTheNextReading) {
    putRow(kQueueToday, 1);
    putRow(kQueueToday, 2);
    putRow(kQueueToday, 3, "Tartildi");
    auto window = open();
    QTableView* list = waiting(*window);
    ASSERT_EQ(shownRowCount(list), 2);
    // The row marked here has to stay in the list for now, because the next line still finds
    // SIRANO 2 at index 1.
    chooseInCell(list, 0, 1, "Tartildi");
    typeIntoCell(list, 1, 7, "ÖNDE BEKLİYOR");
    EXPECT_EQ(testDatabase().scalar("SELECT DURUMU FROM kantarlistesi WHERE SIRANO = 1").toString(),
              "Tartildi");
    EXPECT_EQ(testDatabase().scalar("SELECT ACIKLAMA FROM kantarlistesi WHERE SIRANO = 2").toString(),
              "ÖNDE BEKLİYOR");
    // Closing and showing the same window makes it read the list again. The widget is not
    // destroyed in between, so the list pointer stays usable. Row 1 is now gone, and SIRANO 2 has
    // moved up to index 0.
    window->close();
    window->show();
    ASSERT_EQ(shownRowCount(list), 1);
    EXPECT_EQ(shownText(list, 0, 0), "2");
    EXPECT_EQ(shownText(list, 0, 7), "ÖNDE BEKLİYOR");
}
