/*
 * Tests how crate slips are numbered, completed, saved and deleted, first through the functions
 * that take a database and then through the window. Slip rows share the table kasagiriscikis with
 * the gate's rows: a slip row has GIRISKODU 0 and carries its slip number in SATICIKODU, while a
 * gate row has an entry code and a seller code in that same column. Numbering therefore looks at
 * both sorts, but deleting must tell them apart. SetUp leaves three rows in the table, and the
 * later row counts build on them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTableView>

#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighing/crate_slip.h"
#include "weighing/crate_slip_window.h"
#include "weighing_test_support.h"

namespace zitra::weighing {

using test::db;
using test::kCompany;

namespace {

using zitra::testing::chooseInCell;
using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::typeIntoCell;
using zitra::testing::widget;

class CrateSlip : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tests compare whole-table counts and expect exact next numbers, so rows left by an
        // earlier test would break them.
        zitra::testing::clearTables({"kasagiriscikis", "stok", "firma"});
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, STOKTIP_ADI, GRUPKODU, GRUPKODU1, GRUPKODU2) VALUES "
            "(?, 'K1', 'PLASTİK KASA', 'KASA', 3, 4, 5), (?, 'M1', 'LİMON', 'MEYVE', 0, 0, 0)",
            {kCompany, kCompany});
        db().exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU, FGRUP, FIRMAALTGRUP1) VALUES "
            "(?, 100, 'ÜRETİCİ', 2, 7, 8)",
            {kCompany});
        // The gate's rows: the highest line 40 and the highest seller code 12 of the company.
        gateRow(900, 40, 12);
        // This lower row comes after the higher one, so a maximum gives 40 and 12 where the last
        // row entered would give 3 and 2.
        gateRow(901, 3, 2);
        // Company 999 has higher numbers than kCompany. If numbering ignored the company, the next
        // slip would be 81 and not 13.
        db().exec("INSERT INTO kasagiriscikis (SIRKOD, SIRA, SATICIKODU) VALUES ('999', 70, 80)");
    }
    // Writes a row with a nonzero GIRISKODU, which is what keeps it out of rowsOf and out of the
    // crate slip deletes.
    static void gateRow(double entry, double line, double seller) {
        db().exec(
            "INSERT INTO kasagiriscikis (SIRKOD, GIRISKODU, SIRA, SATICIKODU, GELEN) VALUES (?, ?, ?, ?, 5)",
            {kCompany, entry, line, seller});
    }
    // A card holds names and a date as text, with no codes. The save has to find the codes of the
    // producer, fruit and crate from these names.
    static QVariantMap card(double line, const char* crate = "PLASTİK KASA") {
        return {{"SIRA", line},
                {"TARIH", "03.11.2026"},
                {"FIRMAADI", QStringLiteral("ÜRETİCİ")},
                {"MEYVEADI", "LİMON"},
                {"MALADI", QString::fromUtf8(crate)},
                {"GELEN", 30.0},
                {"GIDEN", 10.0},
                {"IRSTAR", ""}};
    }
    // Counts slip rows alone: the GIRISKODU = 0 condition leaves out a gate row whose seller code
    // equals the slip number.
    static int rowsOf(double number) {
        return db()
            .scalar(
                "SELECT COUNT(*) FROM kasagiriscikis WHERE SIRKOD = ? AND SATICIKODU = ? AND GIRISKODU = 0",
                {kCompany, number})
            .toInt();
    }
};

TEST_F(CrateSlip, aSlipTakesTheNextNumberOfBothWritersAndItsCardsAreCompleted) {
    EXPECT_DOUBLE_EQ(highestCrateLine(db(), kCompany), 40);
    std::vector<QVariantMap> cards{card(41), card(42, "TAHTA KASA")};
    const CrateSave saved = saveCrateSlip(db(), kCompany, cards);
    ASSERT_FALSE(saved.refusal.has_value());
    // The highest seller code of the company's gate rows is 12, so the first slip gets 13 although
    // no slip has been stored yet.
    EXPECT_DOUBLE_EQ(saved.number, 13);
    const auto rows = db().rows(
        "SELECT * FROM kasagiriscikis WHERE SIRKOD = ? AND SATICIKODU = 13 ORDER BY SIRA", {kCompany});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].value("SIRA").toDouble(), 41);
    EXPECT_DOUBLE_EQ(rows[1].value("SIRA").toDouble(), 42);
    EXPECT_EQ(rows[0].value("MALKODU").toString(), "K1");
    // The stock group codes are copied from the crate's stock row, here GRUPKODU2 = 5; the
    // producer's subgroup 8 below comes from firma in the same way.
    EXPECT_DOUBLE_EQ(rows[0].value("STOKGRUPKODU2").toDouble(), 5);
    EXPECT_EQ(rows[0].value("MEYVEKODU").toString(), "M1");
    EXPECT_DOUBLE_EQ(rows[0].value("FIRKOD").toDouble(), 100);
    EXPECT_DOUBLE_EQ(rows[0].value("FIRMAALTGRUPKODU1").toDouble(), 8);
    EXPECT_EQ(rows[0].value("TARIH").toDate(), QDate(2026, 11, 3));
    EXPECT_TRUE(rows[0].value("IRSTAR").isNull());
    // A crate name not on file keeps its name and stores no code.
    EXPECT_EQ(rows[1].value("MALADI").toString(), "TAHTA KASA");
    EXPECT_TRUE(rows[1].value("MALKODU").isNull());
    EXPECT_DOUBLE_EQ(nextCrateSlipNumber(db(), kCompany), 14);
}

TEST_F(CrateSlip, aFailingSaveStoresNoCardAndABadDateIsRefused) {
    std::vector<QVariantMap> cards{card(41), card(42)};
    // The save is broken at an early statement and at two later ones. Whichever fails, no row of
    // number 13 may remain, so cards written before the failure must be rolled back with it.
    for (int failing : {2, 8, 9}) {
        db().failStatementAt(failing);
        EXPECT_THROW(saveCrateSlip(db(), kCompany, cards), db::DbError) << failing;
        // The planned failure is switched off before the count, which is itself a statement on the
        // same database.
        db().failStatementAt(0);
        EXPECT_EQ(rowsOf(13), 0) << failing;
    }
    // February has no 31st. The bad date sits on the second card, so a valid first card must not
    // be stored either: the count stays at the three rows of SetUp.
    cards[1].insert("IRSTAR", "31.02.2026");
    const CrateSave refused = saveCrateSlip(db(), kCompany, cards);
    ASSERT_TRUE(refused.refusal.has_value());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kasagiriscikis").toInt(), 3);
}

TEST_F(CrateSlip, deletesReachCrateSlipRowsOnlyAndAnUnnumberedCardDeletesNothing) {
    std::vector<QVariantMap> cards{card(41), card(42)};
    ASSERT_DOUBLE_EQ(saveCrateSlip(db(), kCompany, cards).number, 13);
    gateRow(902, 1, 13);  // a gate row whose seller code is 13
    // Number 0 is a card that has no slip number yet. Both deletes report 0 rows for it.
    EXPECT_EQ(deleteCrateSlip(db(), kCompany, 0), 0);
    EXPECT_EQ(deleteCrateLine(db(), kCompany, 0, 41), 0);
    EXPECT_EQ(deleteCrateLine(db(), kCompany, 13, 41), 1);
    EXPECT_EQ(deleteCrateSlip(db(), kCompany, 13), 1);
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM kasagiriscikis WHERE SATICIKODU = 13 AND GIRISKODU = 902").toInt(),
        1);
    // The three rows left are the gate entries 900, 901 and 902.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kasagiriscikis WHERE SIRKOD = ?", {kCompany}).toInt(), 3);
}

TEST_F(CrateSlip, theWindowNumbersTheFirstSlipOnFromTheHighestLineAndTheNextFromOne) {
    zitra::testing::TestContext run;
    run.context.setDatabase(&db());
    run.context.sirketBilgileri().SIRKOD = kCompany;
    run.clock.setNow(QDateTime(QDate(2026, 12, 19), QTime(9, 0)));
    registerCrateSlipWindow(run.context.forms());
    QWidget* window = run.context.forms().open(QString::fromLatin1(kCrateSlipClass));
    ASSERT_NE(window, nullptr);
    auto* cards = widget<QTableView>(window, "kartlar");
    // The list of stored slips is counted before any save, so the check further down can rely on
    // the growth alone: two slips of two cards add four rows.
    const int storedBefore = shownRowCount(widget<QTableView>(window, "kasaFisleri"));
    for (int slip = 0; slip < 2; ++slip) {
        click(window, "KasaEkle");
        click(window, "KasaEkle");
        // By the stored results below, column 6 takes the crate name, column 7 ends up in GELEN
        // and column 8 in GIDEN.
        chooseInCell(cards, 0, 6, "PLASTİK KASA");
        typeIntoCell(cards, 0, 7, "12");
        typeIntoCell(cards, 1, 8, "4");
        click(window, "Kaydet");
        // Saving empties the card grid, so the second turn of the loop starts a new slip and does
        // not add to the first.
        EXPECT_EQ(shownRowCount(cards), 0);
    }
    const auto lines = db().rows(
        "SELECT SATICIKODU, SIRA, GELEN, GIDEN, MALKODU FROM kasagiriscikis WHERE "
        "GIRISKODU = 0 AND SIRKOD = ? ORDER BY SATICIKODU, SIRA",
        {kCompany});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_DOUBLE_EQ(lines[0].value("SATICIKODU").toDouble(), 13);
    EXPECT_DOUBLE_EQ(lines[0].value("SIRA").toDouble(), 41);
    EXPECT_DOUBLE_EQ(lines[1].value("SIRA").toDouble(), 42);
    EXPECT_DOUBLE_EQ(lines[0].value("GELEN").toDouble(), 12);
    EXPECT_EQ(lines[0].value("MALKODU").toString(), "K1");
    EXPECT_DOUBLE_EQ(lines[1].value("GIDEN").toDouble(), 4);
    EXPECT_DOUBLE_EQ(lines[2].value("SATICIKODU").toDouble(), 14);
    EXPECT_DOUBLE_EQ(lines[2].value("SIRA").toDouble(), 1);
    EXPECT_DOUBLE_EQ(lines[3].value("SIRA").toDouble(), 2);
    EXPECT_EQ(shownRowCount(widget<QTableView>(window, "kasaFisleri")), storedBefore + 4);

    // Unsaved cards are discarded by "Tümünü Sil" after the question; no stored row goes.
    click(window, "KasaEkle");
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", session::Answer::Yes);
    click(window, "TumunuSil");
    EXPECT_EQ(shownRowCount(cards), 0);
    // Two gate rows of SetUp and the four saved cards make six; the discarded card was never among
    // them.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kasagiriscikis WHERE SIRKOD = ?", {kCompany}).toInt(), 6);
    // The window is deleted here, while the context it was opened from still exists; run is
    // destroyed when the test returns.
    delete window;
}

}  // namespace
}  // namespace zitra::weighing
