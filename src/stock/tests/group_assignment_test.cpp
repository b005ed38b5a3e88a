/*
 * Tests the window that moves many stock cards into one main group, and the function that writes
 * such a change. Choosing a group in grupListesi loads its members into aktarimListesi, cards
 * picked in stokListesi are added to them, and onay writes the result. The tests therefore compare
 * the codes shown in the grids with membersOf, which reads the table. The grid helpers work on the
 * window stored by open, so open comes first. Other tests check which index the opening query
 * reads and call assignMainGroup directly.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "stock/group_assignment.h"
#include "stock/group_assignment_window.h"
#include "stock/stock_price_forms.h"
#include "stock_test_support.h"
#include "testing/query_plan.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::shownRowCount;
using zitra::testing::widget;

class GroupAssignmentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        zitra::testing::clearTables({"grup"});
        registerStockPriceForms(run->context.forms());
        addGroup(1, "ELMA");
        addGroup(2, "PORTAKAL");
    }
    // Runs while the context still exists, so the window goes before the context it was opened
    // from.
    void TearDown() override { delete window; }

    db::Database& db() { return zitra::testing::testDatabase(); }
    void addGroup(double code, const char* name) {
        db().exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, ?, ?)",
                  {company(), code, QString::fromUtf8(name)});
    }
    // Group 0 stands for a card without a group.
    void addCard(const QString& code, const QString& name, double group) {
        db().exec("INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU) VALUES (?, ?, ?, ?)",
                  {company(), code, name, group});
    }
    QWidget* open() {
        window = run->context.forms().open(QString::fromLatin1(kGroupAssignmentClass));
        return window;
    }
    QTableView* grid(const char* name) { return widget<QTableView>(window, QString::fromLatin1(name)); }
    void clickRow(const char* gridName, int row) {
        QTableView* view = grid(gridName);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0)).center());
    }
    // Finds a row by the text in its first column, which is the name in grupListesi and the code
    // in the other two grids. A missing row gives a recorded failure and -1.
    int rowOf(const char* gridName, const QString& code) {
        const int row = int(codesIn(gridName).indexOf(code));
        if (row < 0)
            ADD_FAILURE() << "no row " << code.toStdString() << " in " << gridName;
        return row;
    }
    QStringList codesIn(const char* gridName) { return zitra::testing::shownColumn(grid(gridName), 0); }
    int membersOf(double group) {
        return db()
            .scalar("SELECT COUNT(*) FROM stok WHERE SIRKOD = ? AND GRUPKODU = ?", {company(), group})
            .toInt();
    }

    std::unique_ptr<zitra::testing::TestContext> run;
    QPointer<QWidget> window;
};

TEST_F(GroupAssignmentTest, threeMembersAndTwoAddedCardsMakeFiveWithLongNamesIntact) {
    const QString longName = QString(200, QLatin1Char('K'));
    addCard("M1", "ELMA 1", 1);
    addCard("M2", "ELMA 2", 1);
    addCard("M3", longName, 1);
    addCard("Y1", "YENİ 1", 0);
    // Differs from the name of M3 only in its 200th character, so names cut short would become
    // alike.
    addCard("Y2", longName.left(199) + "Z", 0);
    addCard("P1", "PORTAKAL", 2);
    open();
    EXPECT_EQ(window->windowTitle(), "Toplu Grup Ekleme");
    EXPECT_EQ(codesIn("stokListesi").size(), 2);  // the ungrouped cards at opening

    clickRow("grupListesi", rowOf("grupListesi", "ELMA"));
    EXPECT_EQ(codesIn("aktarimListesi").size(), 3);
    clickRow("stokListesi", rowOf("stokListesi", "Y1"));
    // The first card was added by mouse, this one is added by keyboard: 3 members + 2 cards = 5.
    grid("stokListesi")->setCurrentIndex(grid("stokListesi")->model()->index(rowOf("stokListesi", "Y2"), 0));
    zitra::testing::pressKey(grid("stokListesi"), Qt::Key_Return);
    EXPECT_EQ(codesIn("aktarimListesi").size(), 5);

    zitra::testing::click(window, "onay");
    EXPECT_EQ(membersOf(1), 5);
    EXPECT_EQ(membersOf(2), 1);
    EXPECT_EQ(db().scalar("SELECT ADI FROM stok WHERE SIRKOD = ? AND KODU = 'M3'", {company()}).toString(),
              longName);
    EXPECT_TRUE(codesIn("aktarimListesi").isEmpty());
    // Five cards were in the list, but M1 to M3 were in group 1 already, so only Y1 and Y2 count.
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Grubu Değişen Stok Sayısı : 2"});
    // The stock list is not read again until the next search.
    EXPECT_EQ(codesIn("stokListesi").size(), 2);
    // Choosing the group again shows the new members too.
    clickRow("grupListesi", rowOf("grupListesi", "ELMA"));
    EXPECT_EQ(codesIn("aktarimListesi").size(), 5);
}

TEST_F(GroupAssignmentTest, aMemberTakenOutStaysInItsGroupAndTheSameCardCannotBeAddedTwice) {
    addCard("M1", "ELMA 1", 1);
    addCard("M2", "ELMA 2", 1);
    addCard("Y1", "YENİ", 0);
    open();
    clickRow("grupListesi", rowOf("grupListesi", "ELMA"));
    grid("aktarimListesi")
        ->setCurrentIndex(grid("aktarimListesi")->model()->index(rowOf("aktarimListesi", "M1"), 0));
    // Takes M1 off the list only. The later write does not reset its group, so the group ends with
    // M1, M2 and Y1.
    zitra::testing::click(window, "cikar");
    EXPECT_EQ(codesIn("aktarimListesi"), QStringList{"M2"});

    clickRow("stokListesi", 0);
    // The second click on the same row is refused with a message, and the list keeps a single Y1.
    clickRow("stokListesi", 0);
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Seçili Ürün Daha Önce Aktarılmış"});
    EXPECT_EQ(codesIn("aktarimListesi"), (QStringList{"M2", "Y1"}));

    zitra::testing::click(window, "onay");
    EXPECT_EQ(
        db().scalar("SELECT GRUPKODU FROM stok WHERE SIRKOD = ? AND KODU = 'M1'", {company()}).toDouble(), 1);
    EXPECT_EQ(membersOf(1), 3);
}

TEST_F(GroupAssignmentTest, anotherGroupDropsTheAddedCardsAndTheLoadedGroupIsTheOneWritten) {
    addCard("Y1", "YENİ", 0);
    addCard("P1", "PORTAKAL 1", 2);
    open();
    clickRow("grupListesi", rowOf("grupListesi", "ELMA"));
    clickRow("stokListesi", 0);
    // Y1 was added but not written, so loading PORTAKAL replaces the whole list and leaves just
    // P1.
    clickRow("grupListesi", rowOf("grupListesi", "PORTAKAL"));
    EXPECT_EQ(codesIn("aktarimListesi"), QStringList{"P1"});

    clickRow("stokListesi", 0);
    // A new group search moves the group list's cursor; the members still go to the group they came from.
    zitra::testing::typeText(widget<QLineEdit>(window, "grupArama"), "elm");
    EXPECT_EQ(widget<QLineEdit>(window, "grupArama")->text(), "ELM");
    EXPECT_EQ(shownRowCount(grid("grupListesi")), 1);
    zitra::testing::click(window, "onay");
    // P1 and the added Y1 make 2, although ELMA is the one group the search left in the list.
    EXPECT_EQ(membersOf(2), 2);
    EXPECT_EQ(membersOf(1), 0);
}

TEST_F(GroupAssignmentTest, withNoGroupChosenNothingIsWritten) {
    addCard("Y1", "YENİ", 0);
    open();
    clickRow("stokListesi", 0);
    zitra::testing::click(window, "onay");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Ana Grup Seçmediniz"});
    EXPECT_EQ(membersOf(0), 1);
    EXPECT_EQ(codesIn("aktarimListesi"), QStringList{"Y1"});
}

TEST_F(GroupAssignmentTest, theSearchKindDecidesWhetherGroupedCardsAreListed) {
    addCard("A1", "ARMUT BÜYÜK", 1);
    addCard("A2", "ARMUT KÜÇÜK", 0);
    addCard("A3", "AYVA", 0);
    open();
    widget<QRadioButton>(window, "gruplanmayanStoklar")->setChecked(true);
    zitra::testing::typeText(widget<QLineEdit>(window, "stokArama"), "armut k");
    EXPECT_EQ(codesIn("stokListesi"), QStringList{"A2"});
    // ARMUT fits A1 and A2, but A1 has group 1 and is left out while only ungrouped cards are
    // searched.
    zitra::testing::replaceText(widget<QLineEdit>(window, "stokArama"), "ARMUT");
    EXPECT_EQ(codesIn("stokListesi"), QStringList{"A2"});
    // Switching the kind searches again with the same text, without typing.
    widget<QRadioButton>(window, "tumStoklar")->setChecked(true);
    EXPECT_EQ(codesIn("stokListesi").size(), 2);
}

// Among thousands of grouped cards, the window opens on the few without a group by reading the group's index.
TEST_F(GroupAssignmentTest, theCardsWithoutAGroupAreReadByTheGroupsIndex) {
    // MOD binds tighter than +, so seq 1 gives group 2 and seq 2 gives group 1: 1500 cards in each
    // and none in group 0. seq_1_to_3000 is a MariaDB sequence table.
    db().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU) SELECT ?, CONCAT('S', seq), CONCAT('ELMA ', seq), "
        "1 + seq MOD 2 FROM seq_1_to_3000",
        {company()});
    addCard("U1", "AYVA", 0);
    // Names no group at all, so the column takes its default; such a card has to be listed as
    // well.
    db().exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, 'U2', 'ARMUT')", {company()});
    // Refreshes the statistics from which the optimizer chooses an index, so that they reflect the
    // new rows.
    db().exec("ANALYZE TABLE stok");
    const auto ran = zitra::testing::statementsRun(db(), [&] { open(); });
    EXPECT_EQ(codesIn("stokListesi"), (QStringList{"U2", "U1"}));
    bool read = false;
    for (const auto& statement : ran) {
        if (!statement.sql.contains("FROM stok"))
            continue;
        read = true;
        EXPECT_EQ(zitra::testing::indexesRead(db(), statement), QStringList{"stok:ix_stok_sirkod_grup"})
            << statement.sql.toStdString();
    }
    // Without this the test would pass even if no statement had read stok.
    EXPECT_TRUE(read);
}

TEST(GroupAssignmentService, writesOnlyTheGroupAndCountsTheCardsThatChanged) {
    auto run = makeContext();
    db::Database& db = zitra::testing::testDatabase();
    db.exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU, GRUPKODU1, GRUPKODU2) VALUES (?, 'S1', 'ELMA', 0, 4, "
        "5)",
        {company()});
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU) VALUES (?, 'S2', 'ARMUT', 3)", {company()});
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU) VALUES ('XYZ', 'S1', 'BAŞKA', 0)");
    // S1 goes from 0 to 3, S2 is in 3 already and YOK has no card, so 1 is counted.
    EXPECT_EQ(assignMainGroup(db, company(), 3, {"S1", "S2", "YOK"}), 1);
    const auto row = db.rows(
        "SELECT GRUPKODU, GRUPKODU1, GRUPKODU2, ADI FROM stok WHERE SIRKOD = ? AND KODU = 'S1'", {company()});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]["GRUPKODU"].toDouble(), 3);
    EXPECT_EQ(row[0]["GRUPKODU1"].toDouble(), 4);
    EXPECT_EQ(row[0]["GRUPKODU2"].toDouble(), 5);
    // The other company has a card with the same code S1, which must keep group 0.
    EXPECT_EQ(db.scalar("SELECT GRUPKODU FROM stok WHERE SIRKOD = 'XYZ'").toDouble(), 0);
    db.exec("DELETE FROM stok WHERE SIRKOD = 'XYZ'");
}

}  // namespace
}  // namespace zitra::stock::test
