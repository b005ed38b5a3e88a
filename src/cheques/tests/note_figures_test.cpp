// The customer notes' stored figures recomputed, and the window that runs it.
#include <gtest/gtest.h>

#include <QPointer>

#include "cheques/cheque_forms.h"
#include "cheques/note_figures.h"
#include "cheques_test_support.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::cheques::test {
namespace {

// Writes notes straight into the tables, runs prepareNoteFigures for a chosen day, either directly
// or through the window's button, and reads the stored columns back as text. Both tables are
// emptied before each test, so the reading queries can do without the company.
class NoteFigures : public ::testing::Test {
  protected:
    void SetUp() override { zitra::testing::clearTables({"senetdetay", "musterisenetdetayhareketleri"}); }

    // Each note gets FISNO 1, so kind and line together tell the notes apart. KALAN, VADEGUN and
    // VADEASIMI are not filled in here; the run has to supply them.
    void note(double line, double amount, const QVariant& collected, const QVariant& issued,
              const QVariant& due, double kind = 29) {
        db.exec(
            "INSERT INTO senetdetay (SIRKOD, FISTUR, FISNO, SIRA, TUTAR, ALINAN, FISTAR, VADETARIHI) VALUES "
            "(?, ?, "
            "1, ?, ?, ?, ?, ?)",
            {company(), kind, line, amount, collected, issued, due});
    }
    // CONCAT gives NULL as soon as one part is NULL, so a single unset column makes the whole text
    // empty instead of leaving a gap between the bars.
    QString figures(double line, double kind = 29) {
        return db
            .scalar(
                "SELECT CONCAT(KALAN, '|', FISTAR, '|', VADETARIHI, '|', VADEGUN, '|', VADEASIMI) FROM "
                "senetdetay "
                "WHERE FISTUR = ? AND SIRA = ?",
                {kind, line})
            .toString();
    }

    // A null that still carries the date type, for the date parameters of note().
    const QVariant none = QVariant(QMetaType::fromType<QDate>());
    db::Database& db = zitra::testing::testDatabase();
};

TEST_F(NoteFigures, eachNoteGetsItsRemainderTermAndDaysPastDueOnTheDayOfTheRun) {
    note(1, 1000, 400, QDate(2026, 3, 1), QDate(2026, 3, 31));
    note(2, 250, QVariant(), QDate(2026, 3, 1), none);           // no due date: due on issue
    note(3, 90, 0, QDate(2026, 3, 10), QDate(2026, 3, 1));       // due before issue: due on issue
    note(4, 75.5, 0.25, none, none);                             // no issue date: issued today
    note(5, 500, 0, QDate(2026, 3, 1), QDate(2026, 3, 31), 28);  // an own note is not touched
    // 7 is a marker: a recalculation of this note would replace it with 500 - 0 = 500.
    db.exec("UPDATE senetdetay SET KALAN = 7 WHERE FISTUR = 28");
    prepareNoteFigures(db, company(), QDate(2026, 4, 5));
    // 1000 - 400 leaves 600; 1 to 31 March is a term of 30 days, and 5 April is 5 days past the
    // due date.
    EXPECT_EQ(figures(1), "600|2026-03-01|2026-03-31|30|5");
    // The missing collected amount counts as 0, so the whole 250 remains.
    EXPECT_EQ(figures(2), "250|2026-03-01|2026-03-01|0|35");
    EXPECT_EQ(figures(3), "90|2026-03-10|2026-03-10|0|26");
    EXPECT_EQ(figures(4), "75.25|2026-04-05|2026-04-05|0|0");
    EXPECT_EQ(db.scalar("SELECT KALAN FROM senetdetay WHERE FISTUR = 28").toDouble(), 7);
    // Before the due date the days past due count down.
    prepareNoteFigures(db, company(), QDate(2026, 3, 25));
    // A second run over the same rows replaces the earlier 5: 25 March lies 6 days before 31
    // March.
    EXPECT_EQ(figures(1), "600|2026-03-01|2026-03-31|30|-6");
}

TEST_F(NoteFigures, aCollectedPartCountsTheDaysFromTheNotesIssueAndOneWithoutDateStaysEmpty) {
    // The first part runs from 1 March to its collection on 15 April, 45 days; counting to the day
    // of the run would give 50. The second starts with 9, so it ends empty only if the run clears
    // it.
    db.exec(
        "INSERT INTO musterisenetdetayhareketleri (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, SENETNO, FISTAR, "
        "TAHSILTARIHI, OZELKOD) VALUES (?, 29, 1, 1, 1, '5', '2026-03-01', '2026-04-15', 0), "
        "(?, 29, 1, 2, 1, '5', '2026-03-01', NULL, 9)",
        {company(), company()});
    prepareNoteFigures(db, company(), QDate(2026, 4, 20));
    // GROUP_CONCAT skips NULLs, so without the "-" the second row would vanish from the text.
    EXPECT_EQ(
        db.scalar(
              "SELECT GROUP_CONCAT(COALESCE(OZELKOD, '-') ORDER BY SIRA) FROM musterisenetdetayhareketleri")
            .toString(),
        "45,-");
}

TEST_F(NoteFigures, theWindowRunsAtItsButtonAndSaysBitti) {
    note(1, 1000, 400, QDate(2026, 3, 1), QDate(2026, 3, 31));
    zitra::testing::TestContext run;
    run.logInAdministrator();
    // The window is given no date, so the clock supplies the same day as in the direct run above,
    // and note 1 must get the same figures.
    run.clock.setNow(QDateTime(QDate(2026, 4, 5), QTime(9, 0)));
    registerChequeForms(run.context.forms());
    QPointer<QWidget> window = zitra::testing::showRegistered(run.context, "TRP", {});
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Rapor Hazırla"));
    zitra::testing::click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(), "Bitti");
    EXPECT_EQ(figures(1), "600|2026-03-01|2026-03-31|30|5");
    // If the window had already destroyed itself, the QPointer would be null and the delete would
    // do nothing.
    delete window.data();
}

}  // namespace
}  // namespace zitra::cheques::test
