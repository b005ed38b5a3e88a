/*
 * Works the company copy window through its widgets and reads the tables back to see what a run
 * wrote. A window test starts with cleared stok, grup and kur tables and company 001 logged in,
 * lays down source rows with group() or card(), and calls copy(), which picks an option, fills in
 * both company codes and presses the start button. The outcome shows in the messages recorded by
 * run.prompter and in the row counts per SIRKOD. The last test goes without the window and runs
 * copyBetweenCompanies directly, once per option.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include "shell/company_copy.h"
#include "shell/company_copy_window.h"
#include "shell/shell_windows.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace {

using namespace zitra::shell;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::typeText;
using zitra::testing::widget;

class CompanyCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"stok", "grup", "kur"});
        // Database, company code and form registration come before open(), so they are in place
        // for whatever the window reads while it is being built.
        run.context.setDatabase(&db);
        run.session.SirketBilgileri.SIRKOD = "001";
        registerShellWindows(run.context.forms());
        window = run.context.forms().open(kCompanyCopyClass);
    }
    void TearDown() override {
        // A trigger lives in the database and outlasts the fixture, so one left behind would make
        // inserts of later tests fail. IF EXISTS covers the tests that created none.
        db.execStatic("DROP TRIGGER IF EXISTS stok_insert_fails");
        if (window)
            window->close();
    }
    void group(const char* company, double code, const char* name) {
        db.exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, ?, ?)", {company, code, name});
    }
    void card(const char* code, const char* name) {
        // The stock and amount columns get non-zero values, so a total that is carried over
        // instead of reset shows up in the copy. SIRA is not given, which leaves the numbering of
        // the rows to the database.
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, SFIYAT1, SFIYAT1TEMP, ALISFIYAT, GIRMIK, CIKMIK, MEVCUT, "
            "SIPARIS, DEVREDEN, DEVREDENTUTAR, DEVREDENTUTARDVZ, GIRISLERINTUTARI, CIKISLARINTUTARI, "
            "STOKBAKIYESITUTARI, GIRISLERINTUTARIDVZ, CIKISLARINTUTARIDVZ, STOKBAKIYESITUTARIDVZ, "
            "ORTALISFIYATI, ORTSATISFIYATI, ORTALISFIYATIDVZ, ORTSATISFIYATIDVZ) "
            "VALUES ('001', ?, ?, 10, 11.8, 7, 50, 20, 30, 4, 5, 35, 3, 350, 200, 210, 30, 20, 21, 7, 10, "
            "0.7, 1)",
            {code, name});
    }
    void copy(int option, const QString& source, const QString& target) {
        // The option number is part of the button's name, so option 11 checks secenek11.
        widget<QRadioButton>(window, QStringLiteral("secenek%1").arg(option))->setChecked(true);
        // setText replaces what an earlier run left in the field, which lets a test call copy()
        // several times on one window.
        widget<QLineEdit>(window, "KaynakFirma")->setText(source);
        widget<QLineEdit>(window, "HedefFirma")->setText(target);
        click(window, "IslemiBaslat");
    }
    int rows(const char* table, const char* company) {
        // SQL cannot bind a table name, so it is placed in the text with arg(), while the company
        // code is bound. Callers pass literals for the table.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SIRKOD = ?").arg(table), {company})
            .toInt();
    }

    zitra::db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    // Becomes null by itself when the widget is destroyed, which is why TearDown tests it before
    // closing.
    QPointer<QWidget> window;
};

TEST_F(CompanyCopy, refusesWithTheOptionsTextsAndWritesNothing) {
    group("001", 1, "Narenciye");
    // The target's group has code 9 and the source's has code 1, so the refusal in the last case
    // rests on the target having rows at all and not on two equal codes.
    group("T01", 9, "Var olan");
    struct Case {
        int option;
        const char* source;
        const char* target;
        const char* message;
    };
    // The texts are compared whole, so the double spaces are part of what is expected.
    const Case cases[] = {
        {1, "", "T01", "Kaynak Firma Belirtmelisiniz"},
        {1, "001", "", "Hedef Firma Belirtmelisiniz"},
        {1, "001", "001", "Kaynak ve  Hedef Firma Kodu Aynı olamaz"},
        {1, "001", "T01", "HEDEFGRUPT  Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Drops the message of the previous case, as the comparison below expects a list of
        // exactly one.
        run.prompter.clearRecorded();
        copy(c.option, c.source, c.target);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{c.message});
        // A copy that went through would raise this count from 1 to 2.
        EXPECT_EQ(rows("grup", "T01"), 1);
        EXPECT_EQ(rows("grup", "001"), 1);
    }
}

// Options 8 and 13 have a null table in copyOptions(), so a run ends silently although company 001
// has a group to copy.
TEST_F(CompanyCopy, optionsWithoutATableAndAnEmptySourceSayNothing) {
    group("001", 1, "Narenciye");
    for (int option : {8, 13}) {
        copy(option, "001", "T02");
        EXPECT_TRUE(run.prompter.messages().isEmpty());
    }
    copy(1, "005", "T02");  // the source has no groups
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    EXPECT_EQ(rows("grup", "T02"), 0);
}

TEST_F(CompanyCopy, copiesGroupsAndEveryDayOfTheRates) {
    group("001", 1, "Narenciye");
    group("001", 2, "Ambalaj");
    // One currency appears on two days and one day has two currencies, so 3 rows arrive only when
    // neither the dates nor the currencies are merged.
    db.exec(
        "INSERT INTO kur (SIRKOD, TARIH, CINSI, KUR) VALUES ('001', '2024-01-02', 'USD', 29.5), "
        "('001', '2024-01-03', 'USD', 29.6), ('001', '2024-01-03', 'EURO', 32.1)");
    copy(1, "001", "T01");
    // T01 already has groups from the run before, yet this one is not refused: the existing rows
    // that count are those of the option's own table, and kur has none for T01.
    copy(11, "001", "T01");
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    EXPECT_EQ(rows("grup", "T01"), 2);
    EXPECT_EQ(db.scalar("SELECT ADI FROM grup WHERE SIRKOD = 'T01' AND KODU = 2").toString(), "Ambalaj");
    EXPECT_EQ(rows("kur", "T01"), 3);
    EXPECT_EQ(db.scalar("SELECT KUR FROM kur WHERE SIRKOD = 'T01' AND CINSI = 'EURO'").toDouble(), 32.1);
}

TEST_F(CompanyCopy, stockCardsGetNewRowNumbersAndStartWithoutRunningTotals) {
    card("S1", "Limon");
    card("S2", "Portakal");
    copy(0, "001", "T01");
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    ASSERT_EQ(rows("stok", "T01"), 2);
    // Two source cards and two copies make 4 rows, so 4 distinct numbers mean no copy took over
    // the number of its source.
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT SIRA) FROM stok").toInt(), 4);
    const auto copied = db.rows("SELECT * FROM stok WHERE SIRKOD = 'T01' AND KODU = 'S1'");
    // Has to stop the test here, because front() on an empty result is undefined.
    ASSERT_EQ(copied.size(), 1u);
    const QVariantMap& row = copied.front();
    EXPECT_EQ(row.value("ADI").toString(), "Limon");
    EXPECT_EQ(row.value("SFIYAT1").toDouble(), 10);
    EXPECT_EQ(row.value("SFIYAT1TEMP").toDouble(), 11.8);
    EXPECT_EQ(row.value("ALISFIYAT").toDouble(), 7);
    for (const char* total :
         {"GIRMIK", "CIKMIK", "MEVCUT", "SIPARIS", "DEVREDEN", "DEVREDENTUTAR", "DEVREDENTUTARDVZ",
          "GIRISLERINTUTARI", "CIKISLARINTUTARI", "STOKBAKIYESITUTARI", "GIRISLERINTUTARIDVZ",
          "CIKISLARINTUTARIDVZ", "STOKBAKIYESITUTARIDVZ", "ORTALISFIYATI", "ORTSATISFIYATI",
          "ORTALISFIYATIDVZ", "ORTSATISFIYATIDVZ"})
        EXPECT_EQ(row.value(total).toDouble(), 0) << total;
    // The source keeps its own.
    EXPECT_EQ(db.scalar("SELECT MEVCUT FROM stok WHERE SIRKOD = '001' AND KODU = 'S1'").toDouble(), 30);
}

TEST_F(CompanyCopy, aClashHalfWayLeavesNoCopiedRowAndSaysTheTargetExists) {
    card("S1", "Limon");
    card("S2", "Portakal");
    // Error 1062 with SQLSTATE 23000 is how MySQL reports a duplicate key. S1 passes the trigger
    // and S2 fails, and T01 is empty beforehand, so the clash comes up during the insert and not
    // from rows that were there already.
    db.execStatic(
        "CREATE TRIGGER stok_insert_fails BEFORE INSERT ON stok FOR EACH ROW BEGIN "
        "IF NEW.SIRKOD = 'T01' AND NEW.KODU = 'S2' THEN "
        "SIGNAL SQLSTATE '23000' SET MYSQL_ERRNO = 1062, MESSAGE_TEXT = 'Duplicate entry'; END IF; END");
    copy(0, "001", "T01");
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{"HEDEFSTOK Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"});
    // A count of 1 would mean that S1 stayed behind when S2 failed.
    EXPECT_EQ(rows("stok", "T01"), 0);
}

TEST_F(CompanyCopy, anyOtherErrorRollsBackAndIsShown) {
    card("S1", "Limon");
    card("S2", "Portakal");
    // SQLSTATE 45000 is the general state for errors raised by SQL code, so this one does not look
    // like a duplicate key and must be reported with the server's own text.
    db.execStatic(
        "CREATE TRIGGER stok_insert_fails BEFORE INSERT ON stok FOR EACH ROW BEGIN "
        "IF NEW.SIRKOD = 'T01' AND NEW.KODU = 'S2' THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk dolu'; END IF; END");
    copy(0, "001", "T01");
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(run.prompter.messages().front().text.contains("disk dolu"));
    EXPECT_EQ(rows("stok", "T01"), 0);
}

TEST_F(CompanyCopy, aRunLeavesTheWindowAsLargeAsItWas) {
    group("001", 1, "Narenciye");
    window->show();
    // Layout and resize events have to be handled before the size is read, here and again after
    // the run, or a pending change would be missed.
    QApplication::processEvents();
    const QSize before = window->size();
    copy(1, "001", "T01");
    QApplication::processEvents();
    // Makes sure the run really copied something, as an unchanged size after a refused run would
    // prove little.
    ASSERT_EQ(rows("grup", "T01"), 1);
    EXPECT_EQ(window->size(), before);
}

TEST_F(CompanyCopy, codesTakeThreeCharactersAndEnterAndF11MoveBetweenThem) {
    auto* source = widget<QLineEdit>(window, "KaynakFirma");
    auto* target = widget<QLineEdit>(window, "HedefFirma");
    EXPECT_EQ(source->maxLength(), 3);
    EXPECT_EQ(target->maxLength(), 3);
    window->activateWindow();
    source->setFocus();
    pressKey(source, Qt::Key_Return);
    // focusWidget() of the window names the child that has or would get the focus, so it answers
    // even when the window is not the active one.
    EXPECT_EQ(window->focusWidget(), target);
    // Queued before the key press, because the picker is asked while F11 is being handled.
    run.pickers.expectPick("Tfirma_listesi", QVariantMap{{"SIRKOD", "T05"}});
    pressKey(target, Qt::Key_F11);
    EXPECT_EQ(target->text(), "T05");
    // No option was picked in this test, so this is the choice the window opens with.
    EXPECT_TRUE(widget<QRadioButton>(window, "secenek0")->isChecked());
}

TEST(CompanyCopyOptions, everyOptionNamesATableOfTheDatabase) {
    auto& db = zitra::testing::testDatabase();
    ASSERT_EQ(copyOptions().size(), 14u);
    for (int option = 0; option < int(copyOptions().size()); ++option) {
        SCOPED_TRACE(option);
        const bool startsNothing = option == 8 || option == 13;
        // Checked in both directions: 8 and 13 must have no table, and the other twelve options
        // must have one.
        EXPECT_EQ(copyOptions()[size_t(option)].table == nullptr, startsNothing);
        // A source without rows copies nothing and says nothing; an unknown table would throw.
        const CopyResult result = copyBetweenCompanies(db, option, "Q01", "Q02");
        EXPECT_TRUE(result.refusal.isEmpty());
        EXPECT_EQ(result.copied, 0);
    }
}

}  // namespace
