// The main program's pallet weighing written as users meet it: two windows on one stored pallet, the second
// to write refused and the first one's write kept; a new pallet whose save's commit is cut, then saved again,
// stored once with whatever was changed in between.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "db/change_counter.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "weighing/packed_pallet_window.h"
#include "weighing/pallet_store.h"
#include "weighing/tests/pallet_fixture.h"

namespace zitra::weighing::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

// The tests look for this fragment both ways: it must appear when a conflict is refused and must
// be missing when a save is merely repeated after a cut commit.
const QString kStale = QStringLiteral("başka bir pencereden değiştirildi");

// The windows share one context and one database, so a conflict between them can come only from
// what each one loaded before the other wrote.
class PalletWindowWrites : public PalletFixture {
  protected:
    // Stock M01 and firm 7 must be stored before a window opens, since typePallet enters exactly
    // these two codes and confirms each with Enter.
    void SetUp() override {
        PalletFixture::SetUp();
        run.logInAdministrator();
        putStock("M01", "PORTAKAL");
        db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 7, 'İHRACATÇI A')", {kCompany});
    }
    // A QPointer turns null once its window is destroyed, so a window a test has already deleted
    // is passed over here and not deleted twice.
    void TearDown() override {
        for (const QPointer<QWidget>& window : windows) delete window.data();
    }

    // A window of its own, as a second PC's program shows it.
    QWidget* open() {
        QWidget* window = createPalletEntryWindow(run.context);
        windows.emplace_back(window);
        window->show();
        activate(window);
        return window;
    }
    // The result of the wait is dropped, so a desktop that is slow to activate the window does not
    // fail the test at this point.
    static void activate(QWidget* window) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }
    static QLineEdit* box(QWidget* window, const char* name) { return widget<QLineEdit>(window, name); }

    // The stored pallet 9 brought into the window as the user does: "Eski Fiş", its number, Enter.
    void load(QWidget* window) {
        activate(window);
        click(widget<QRadioButton>(window, "EskiFis"));
        replaceText(box(window, "GIRISKODU"), "9");
        pressKey(box(window, "GIRISKODU"), Qt::Key_Return);
    }
    // The pallet number is left as the window offers it, so the save takes the path of a new
    // pallet. The gross of 800 is the figure the cut-commit test expects when no later change is
    // stored.
    void typePallet(QWidget* window) {
        replaceText(box(window, "MALKODU"), "M01");
        pressKey(box(window, "MALKODU"), Qt::Key_Return);
        replaceText(box(window, "FIRKOD"), "7");
        pressKey(box(window, "FIRKOD"), Qt::Key_Return);
        replaceText(box(window, "PALETNO"), "5");
        replaceText(box(window, "PARTNO"), "12");
        replaceText(box(window, "BOY"), "3");
        replaceText(box(window, "BURUT"), "800");
    }
    // The save that goes through shows the pallet's label.
    void saveShowingLabel(QWidget* window) {
        // The answer to the preview is queued before the click, because the click is what brings
        // the preview up.
        activate(window);
        run.dialogs.expectReject("ReportPreview");
        click(window, "saveButton");
        QApplication::processEvents();
    }
    // Earlier messages are cleared first, so that shown() afterwards holds what this save said and
    // nothing older. No preview is expected, as nothing should be stored.
    void saveRefused(QWidget* window) {
        activate(window);
        run.prompter.clearRecorded();
        click(window, "saveButton");
        QApplication::processEvents();
    }
    QString shown() const { return run.prompter.messageTexts().join(QStringLiteral(" | ")); }
    // The column name is put into the text because a placeholder can stand for a value but not for
    // a name; company and number are bound. An absent pallet is not told apart from a null column
    // here, so the tests count rows as well.
    QVariant stored(const char* column, double number = 9) {
        return db().scalar(
            QStringLiteral("SELECT %1 FROM kantargirispalet WHERE SIRKOD = ? AND FISTUR = 20 AND "
                           "GIRISKODU = ?")
                .arg(QLatin1String(column)),
            {kCompany, number});
    }
    // The starting values (BOY 2, gross 600) differ from everything the tests type later, so a
    // write that should have been refused shows in the stored row.
    void putPallet9() {
        insertPallet(db(),
                     {{"SIRKOD", kCompany},
                      {"FISTUR", kPackedPallet},
                      {"GIRISKODU", 9},
                      {"MALKODU", "M01"},
                      {"MALADI", "PORTAKAL"},
                      {"FIRKOD", 7},
                      {"FIRMAADI", "İHRACATÇI A"},
                      {"BOY", "2"},
                      {"PALETNO", "4"},
                      {"PARTNO", "8"},
                      {"BURUT", 600},
                      {"GIRISTARIHI", QDate(2024, 1, 10)}},
                     zitra::db::saveMark());
    }

    zitra::testing::TestContext run;
    std::vector<QPointer<QWidget>> windows;
};

// Both windows must load before the first one saves; only then does the second hold a state that
// has gone out of date.
TEST_F(PalletWindowWrites, theSecondWindowOnAPalletIsRefusedAndTheFirstOnesWriteStands) {
    putPallet9();
    QWidget* first = open();
    QWidget* second = open();
    load(first);
    load(second);
    replaceText(box(first, "BURUT"), "650");
    saveShowingLabel(first);
    ASSERT_EQ(stored("BURUT").toDouble(), 650) << shown().toStdString();

    // The second window changes BOY while the first changed the gross. The save is refused
    // although the fields differ: a whole-row write from this window would put the gross back from
    // 650 to 600.
    replaceText(box(second, "BOY"), "7");
    saveRefused(second);
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    EXPECT_EQ(stored("BURUT").toDouble(), 650);
    EXPECT_EQ(stored("BOY").toString(), "2");
    EXPECT_EQ(box(second, "BOY")->text(), "7") << "what was typed stays";

    // Its delete is refused too, and the pallet stays as the first window left it.
    run.prompter.clearRecorded();
    // The question is answered with Yes, so what keeps the pallet is the conflict check and not
    // the user's answer.
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", session::Answer::Yes);
    click(second, "deleteButton");
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), 1);
    EXPECT_EQ(stored("BURUT").toDouble(), 650);
}

TEST_F(PalletWindowWrites, aPalletAnotherWindowDeletedIsNotStoredAgain) {
    putPallet9();
    QWidget* first = open();
    QWidget* second = open();
    load(first);
    load(second);
    activate(first);
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", session::Answer::Yes);
    click(first, "deleteButton");
    ASSERT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), 0);

    // The second window still holds the deleted pallet as an existing one. Its save must not fall
    // back to an insert, which would bring the row back with a gross of 650.
    replaceText(box(second, "BURUT"), "650");
    saveRefused(second);
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), 0);
}

TEST_F(PalletWindowWrites, aPalletSavedUnchangedTwiceIsStoredOnceAsItWas) {
    putPallet9();
    QWidget* window = open();
    // The second round loads what the first one stored. A save that changes no field must count
    // neither as a conflict nor as a new pallet.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        load(window);
        run.prompter.clearRecorded();
        saveShowingLabel(window);
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << shown().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), 1);
        EXPECT_EQ(stored("BURUT").toDouble(), 600);
        EXPECT_EQ(stored("PALETNO").toString(), "4");
    }
}

// A new pallet whose save's commit is cut: saved again (or the window closed), it is stored once, with the
// gross changed in between when the user changed it and saved again.
TEST_F(PalletWindowWrites, aNewPalletWhoseCommitWasCutIsStoredOnce) {
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty table, so the count of 0 or 1 below belongs to this case
        // alone.
        db().exec("DELETE FROM kantargirispalet");
        // Only the window's connection runs through the relay. The checks read through db(), which
        // still works after the relay has cut the line. The relay is declared before the
        // connection and so outlives it.
        zitra::testing::DroppingRelay relay(zitra::testing::privateServer().port);
        const std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
        run.context.setDatabase(relayed.get());
        run.prompter.clearRecorded();
        QPointer<QWidget> window = open();
        typePallet(window);
        ASSERT_TRUE(zitra::testing::saveInDoubt(
            relay, run.prompter, window, [&] { click(window, "saveButton"); }, c));
        if (c.changed)
            replaceText(box(window, "BURUT"), "900");
        if (c.thenClose) {
            window->close();
        } else {
            run.dialogs.expectReject("ReportPreview");
            click(window, "saveButton");
        }
        QApplication::processEvents();
        // One combination leaves no row: the commit did not land and the window was closed. If it
        // landed the row is there already, and if the user saves again it is there after the
        // second save.
        const bool stands = c.landed() || !c.thenClose;
        EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), stands ? 1 : 0) << shown().toStdString();
        // The notice that the record had been stored is due exactly when the first commit landed,
        // whether the user then closed the window or saved again.
        EXPECT_EQ(run.prompter.messageTexts().contains(QStringLiteral("Kayıt yapılmış.")), c.landed())
            << shown().toStdString();
        EXPECT_FALSE(shown().contains(kStale)) << shown().toStdString();
        if (stands) {
            // A change followed by closing is not stored: 900 is expected after change and second
            // save, 800 in the other cases that leave a row.
            EXPECT_EQ(count("SELECT BURUT FROM kantargirispalet"), c.changed && !c.thenClose ? 900 : 800);
        }
        // The window goes while its connection still exists, and the context is then pointed back
        // at db(); relayed and relay end with this pass of the loop, and the context would
        // otherwise keep a dangling pointer.
        delete window.data();
        run.context.setDatabase(&db());
    }
}

}  // namespace
}  // namespace zitra::weighing::test
