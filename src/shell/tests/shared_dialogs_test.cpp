/*
 * Shows the shared dialogs, sends them key presses and clicks, and checks what they leave behind:
 * a choice, a dialog result, the current row or a value in the session. The shared question has
 * its answer scripted through the test context's pickers. The last test goes through the form
 * registry instead, where pick() runs a dialog modally and returns its answer as named values, or
 * nothing when it was dismissed.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <QApplication>

#include "db/transaction.h"
#include "shell/borcalacak_dialog.h"
#include "shell/data_module.h"
#include "shell/firma_listesi.h"
#include "shell/question_dialogs.h"
#include "shell/shared_dialogs.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::shell {
namespace {

using session::DialogChoice;

TEST(Tfrmdialog, eachWayOfAnsweringLeavesItsChoice) {
    struct Case {
        const char* name;
        std::function<void(Tfrmdialog&)> answer;
        DialogChoice choice;
    };
    // Return is sent to whichever widget has the focus when the dialog opens, not to the dialog,
    // so that case also checks that the widget focused at first saves.
    const std::vector<Case> cases{
        {"Esc", [](Tfrmdialog& d) { zitra::testing::pressKey(&d, Qt::Key_Escape); }, DialogChoice::Vazgec},
        {"F2", [](Tfrmdialog& d) { zitra::testing::pressKey(&d, Qt::Key_F2); }, DialogChoice::Kaydet},
        {"F3", [](Tfrmdialog& d) { zitra::testing::pressKey(&d, Qt::Key_F3); }, DialogChoice::Sil},
        {"Enter at once", [](Tfrmdialog& d) { zitra::testing::pressKey(d.focusWidget(), Qt::Key_Return); },
         DialogChoice::Kaydet},
        {"Sil", [](Tfrmdialog& d) { zitra::testing::click(&d, QStringLiteral("Sil")); }, DialogChoice::Sil},
        {"Vazgeç", [](Tfrmdialog& d) { zitra::testing::click(&d, QStringLiteral("Vazgec")); },
         DialogChoice::Vazgec},
    };
    Tfrmdialog dialog;
    // One dialog serves the cases in turn, so an answer left over from the case before would show.
    // After F2 leaves Kaydet, for example, the F3 case must first find Vazgec again and only then
    // Sil.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.show();
        dialog.activateWindow();
        EXPECT_EQ(dialog.choice(), DialogChoice::Vazgec);  // preset while it is shown
        c.answer(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.choice(), c.choice);
    }
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DİKKAT"));
}

TEST(Tkapat, showingItLeavesVazgecAndOnlyEvetAccepts) {
    session::Session session;
    session.DialogResult = DialogChoice::Kaydet;
    Tkapat kapat(session);
    kapat.show();
    EXPECT_EQ(session.DialogResult, DialogChoice::Vazgec);
    EXPECT_EQ(kapat.windowTitle(), QStringLiteral("ONAY"));
    zitra::testing::pressKey(&kapat, Qt::Key_F3);
    EXPECT_EQ(kapat.result(), QDialog::Rejected);
    kapat.show();
    zitra::testing::pressKey(&kapat, Qt::Key_F2);
    EXPECT_EQ(kapat.result(), QDialog::Accepted);
}

TEST(SharedQuestion, theAnswerIsKeptInTheSession) {
    zitra::testing::TestContext run;
    run.pickers.expectPick(QStringLiteral("Tfrmdialog"), QVariantMap{{QStringLiteral("DialogResult"), 2}});
    EXPECT_EQ(askScreenData(run.context), DialogChoice::Sil);
    EXPECT_EQ(run.session.DialogResult, DialogChoice::Sil);
    // A dismissed question comes back as nullopt and must read as Vazgec, not as the Sil the
    // session still holds from the first one.
    run.pickers.expectPick(QStringLiteral("Tfrmdialog"), std::nullopt);
    EXPECT_EQ(askScreenData(run.context), DialogChoice::Vazgec);
}

TEST(Tborcalacak, aSideMustBeChosenAndEnterChoosesTheCurrentRow) {
    Tborcalacak dialog(zitra::testing::testDatabase());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Türü"));
    ASSERT_EQ(zitra::testing::shownRowCount(dialog.grid()), 2);
    zitra::testing::pressKey(dialog.grid(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // Enter takes the row the grid stands on; one step down from ALACAK, the first row, is BORC.
    zitra::testing::pressKey(dialog.grid(), Qt::Key_Down);
    zitra::testing::pressKey(dialog.grid(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosen(), QStringLiteral("BORC"));  // ALACAK, BORC
}

TEST(Tborcalacak, anEmptyTableStillClosesWithAnEmptySide) {
    db::Database& db = zitra::testing::testDatabase();
    // It is built before the dialog and so destroyed after it, which keeps the table empty for as
    // long as the dialog lives.
    db::Transaction keepRows(db);  // rolled back at the end: the reference rows come back
    db.exec(QStringLiteral("DELETE FROM borcalacak"));
    Tborcalacak dialog(db);
    dialog.show();
    zitra::testing::pressKey(dialog.grid(), Qt::Key_Return);
    // With no row to stand on Enter still accepts, so Accepted alone does not prove that a side
    // was picked; chosen() has to be looked at as well.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosen(), QString());
}

TEST(Tfirma_listesi, theNameFieldFindsACompanyByItsCaseSensitiveBeginning) {
    db::Database& db = zitra::testing::testDatabase();
    db.exec(QStringLiteral("DELETE FROM sirket WHERE SIRKOD <> ?"),
            {QString::fromUtf8(zitra::testing::kCompany)});
    db.exec(QStringLiteral(
        "INSERT INTO sirket (SIRKOD, ADI) VALUES ('002', 'Bahçe Tarım'), ('003', 'Narin Gıda')"));
    zitra::testing::TestContext run;
    run.context.setDatabase(&db);
    TKaynak kaynak(run.context);
    // Opened after the inserts, so that the lookup holds the two new companies.
    kaynak.reopen(QStringLiteral("SIRKETT"));

    Tfirma_listesi dialog(kaynak.lookup(QStringLiteral("SIRKETT")));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Firma Listesi"));
    EXPECT_EQ(dialog.grid()->model()->columnCount(), 2);
    EXPECT_EQ(dialog.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Şirket Adı"));
    auto* name = zitra::testing::widget<QLineEdit>(&dialog, QStringLiteral("Edit1"));
    // N leads to Narin Gıda, 003. The lower-case b then finds nothing although Bahçe Tarım begins
    // with B, and the capital moves to 002.
    zitra::testing::typeText(name, QStringLiteral("N"));
    EXPECT_EQ(dialog.currentCompany(), QStringLiteral("003"));
    zitra::testing::replaceText(name, QStringLiteral("b"));
    EXPECT_EQ(dialog.currentCompany(), QStringLiteral("003"));  // no match: stays where it was
    zitra::testing::replaceText(name, QStringLiteral("B"));
    EXPECT_EQ(dialog.currentCompany(), QStringLiteral("002"));
    zitra::testing::pressKey(dialog.grid(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(SharedDialogs, thePickersAreRegisteredAndAnswerModally) {
    zitra::testing::TestContext run;
    run.context.setDatabase(&zitra::testing::testDatabase());
    TKaynak kaynak(run.context);
    run.context.setLookups(&kaynak);
    kaynak.reopen(QStringLiteral("SIRKETT"));
    registerSharedDialogs(run.context.forms());

    // pick() does not return until the dialog closes, so the key press is queued beforehand. The
    // timer fires inside the dialog's own event loop, when activeModalWidget() is the dialog just
    // opened.
    QTimer::singleShot(0, [] {
        auto* grid = QApplication::activeModalWidget()->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        zitra::testing::pressKey(grid, Qt::Key_Return);
    });
    const auto side = run.context.forms().pick(QStringLiteral("Tborcalacak"), {});
    ASSERT_TRUE(side.has_value());
    EXPECT_EQ(side->value(QStringLiteral("ADI")).toString(), QStringLiteral("ALACAK"));

    QTimer::singleShot(0,
                       [] { zitra::testing::pressKey(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_FALSE(run.context.forms().pick(QStringLiteral("Tfirma_listesi"), {}).has_value());

    QTimer::singleShot(0, [] { zitra::testing::pressKey(QApplication::activeModalWidget(), Qt::Key_F2); });
    const auto answer = run.context.forms().pick(QStringLiteral("Tfrmdialog"), {});
    ASSERT_TRUE(answer.has_value());
    // F2 means Kaydet, carried here as 1 under the same name that carries 2 for Sil in the
    // scripted question.
    EXPECT_EQ(answer->value(QStringLiteral("DialogResult")).toInt(), 1);
}

}  // namespace
}  // namespace zitra::shell
