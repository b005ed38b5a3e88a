// The contract editor's farmer-registry rows written as users meet them: two editors on one row, the second
// to write refused and the first one's write kept; a row saved unchanged; a new row whose save's commit is
// cut, then saved again, stored once with whatever was changed in between.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "contract_test_support.h"
#include "db/change_counter.h"
#include "orchard/cks_store.h"
#include "orchard/contract_form.h"
#include "orchard/contract_store.h"
#include "orchard/orchard_forms.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/widget_helpers.h"

namespace zitra::orchard::test {
namespace {

using session::Answer;
using zitra::testing::click;
using zitra::testing::replaceText;
using zitra::testing::widget;

// Only a fragment of the refusal text; the tests look for it inside the joined messages, so the
// words around it may vary.
const QString kStale = QStringLiteral("başka bir pencereden değiştirildi");

// Gives each test a context with one stored contract and helpers that drive editor windows as a
// user would. Checks read the table through database(), not through a window.
class CksBoxWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContractContext();
        registerOrchardForms(run->context.forms());
        // The forms must be registered before open() asks for one by class name, and this contract
        // is the row open() takes.
        saveContract(database(), {company(), QStringLiteral("7"), QStringLiteral("Yönetici")},
                     {lumpSum(), 1, std::nullopt, {}});
    }
    void TearDown() override {
        // A window a test already deleted leaves its QPointer null, and deleting null does
        // nothing. The windows go here, before the fixture's members and with them the context.
        for (const QPointer<QWidget>& shown : windows) delete shown.data();
    }

    // An editor with contract 1 taken from its list.
    QWidget* open() {
        QWidget* window = run->context.forms().open(QString::fromLatin1(kContractEditorClass));
        // A fatal assertion is only allowed in a function returning void, so this one can only be
        // an EXPECT.
        EXPECT_NE(window, nullptr);
        windows.emplace_back(window);
        activate(window);
        auto* list = widget<QTableView>(window, "DBGrid1");
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
        // From row 0 the Up key has no row to move to, so the key press is made on the first
        // contract.
        QTest::keyClick(list, Qt::Key_Up);
        return window;
    }
    static void activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window);
    }
    static QLineEdit* field(QWidget* window, const char* name) { return widget<QLineEdit>(window, name); }
    // The registry row of the contract clicked in the box's grid.
    static void takeRow(QWidget* window) {
        auto* grid = widget<QTableView>(window, "cksGrid");
        // A failure here returns from this helper only; the calling test goes on.
        ASSERT_GE(zitra::testing::shownRowCount(grid), 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 0)).center());
    }
    // Old messages are cleared first, so shown() afterwards speaks of this save alone. With two
    // editors open, the one saving has to be made active.
    void save(QWidget* window) {
        activate(window);
        run->prompter.clearRecorded();
        click(window, "cksKaydet");
        QApplication::processEvents();
    }
    QString shown() const { return run->prompter.messageTexts().join(QStringLiteral(" | ")); }
    int rows() { return database().scalar("SELECT COUNT(*) FROM cks").toInt(); }
    QVariant stored(const char* column) {
        // There is no WHERE clause, so the value is meaningful only while the table holds a single
        // row.
        return database().scalar(QStringLiteral("SELECT %1 FROM cks").arg(QLatin1String(column)));
    }
    void putRow() {
        // Stored directly, without an editor, for contract 1, the one open() takes.
        saveCksRow(database(), company(),
                   {{"SOZLESMENO", 1.0}, {"CARIKODU", 2.0}, {"CARIUNVANI", "VELİ BAHÇE"}, {"MIKTAR", 300.0}});
    }

    std::unique_ptr<zitra::testing::TestContext> run;
    std::vector<QPointer<QWidget>> windows;
};

TEST_F(CksBoxWrites, theSecondEditorOnARowIsRefusedAndTheFirstOnesWriteStands) {
    putRow();
    QWidget* first = open();
    QWidget* second = open();
    // Both editors take the row before either writes, so they hold the same change counter. Taking
    // the second one after the first save would leave nothing to refuse.
    takeRow(first);
    takeRow(second);
    replaceText(field(first, "cksACIKLAMA"), "KUZEY PARSEL");
    save(first);
    ASSERT_EQ(stored("ACIKLAMA").toString(), "KUZEY PARSEL") << shown().toStdString();

    replaceText(field(second, "cksMIKTAR"), "450");
    save(second);
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored("ACIKLAMA").toString(), "KUZEY PARSEL");
    // The refused save wrote nothing at all: the quantity stays 300 even though the first editor
    // had changed another column.
    EXPECT_EQ(stored("MIKTAR").toDouble(), 300);
    EXPECT_EQ(field(second, "cksMIKTAR")->text(), "450") << "what was typed stays";

    // Its delete is refused too.
    activate(second);
    // Cleared so that the message of the refused save cannot satisfy the check on the delete. The
    // question is answered Yes, so the refusal does not come from the user declining.
    run->prompter.clearRecorded();
    run->prompter.expectQuestion(QStringLiteral("ÇKS Kaydını Silmek İstiyormusunuz"), Answer::Yes);
    click(second, "cksSil");
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    EXPECT_EQ(rows(), 1);
}

TEST_F(CksBoxWrites, aRowAnotherEditorDeletedIsNotStoredAgain) {
    putRow();
    QWidget* first = open();
    QWidget* second = open();
    takeRow(first);
    takeRow(second);
    activate(first);
    run->prompter.expectQuestion(QStringLiteral("ÇKS Kaydını Silmek İstiyormusunuz"), Answer::Yes);
    click(first, "cksSil");
    ASSERT_EQ(rows(), 0);

    // The second editor still holds the row as loaded. Its save must be refused and not fall back
    // to an insert, which would bring the deleted row back and make the count 1.
    replaceText(field(second, "cksMIKTAR"), "450");
    save(second);
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    EXPECT_EQ(rows(), 0);
}

TEST_F(CksBoxWrites, aRowSavedUnchangedTwiceStaysAsItWas) {
    putRow();
    QWidget* window = open();
    // The second round takes the row again after a save that changed nothing, and so checks that
    // such a save leaves the row usable and is not reported as stale.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        takeRow(window);
        save(window);
        EXPECT_TRUE(run->prompter.messageTexts().isEmpty()) << shown().toStdString();
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(stored("CARIUNVANI").toString(), QStringLiteral("VELİ BAHÇE"));
        EXPECT_EQ(stored("MIKTAR").toDouble(), 300);
    }
}

// A new row whose save's commit is cut: saved again, it is stored once, with the quantity changed in between
// when the user changed it. Closing the editor instead leaves what the first save did.
TEST_F(CksBoxWrites, aNewRowWhoseCommitWasCutIsStoredOnce) {
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        // The fixture lasts through the whole loop, so each case has to empty the table itself.
        database().exec("DELETE FROM cks");
        // Declared before the connection that runs through it, so the connection is destroyed
        // first.
        zitra::testing::DroppingRelay relay(zitra::testing::privateServer().port);
        const std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
        // Set before open(), so the editor works through the relay while rows() and stored() keep
        // reading over the direct connection.
        run->context.setDatabase(relayed.get());
        run->prompter.clearRecorded();
        QPointer<QWidget> window = open();
        replaceText(field(window, "cksCARIKODU"), "2");
        replaceText(field(window, "cksCARIUNVANI"), QStringLiteral("VELİ BAHÇE"));
        replaceText(field(window, "cksMIKTAR"), "300");
        ASSERT_TRUE(zitra::testing::saveInDoubt(
            relay, run->prompter, window, [&] { click(window, "cksKaydet"); }, c));
        if (c.changed)
            replaceText(field(window, "cksMIKTAR"), "450");
        if (c.thenClose)
            window->close();
        else
            click(window, "cksKaydet");
        QApplication::processEvents();
        // Saving again always ends with one row. After closing, the count depends on the first
        // commit: 1 if it landed before the cut, 0 if it did not.
        const bool stands = c.landed() || !c.thenClose;
        EXPECT_EQ(rows(), stands ? 1 : 0) << shown().toStdString();
        // The row may already be there from the window's own first save, which must not be taken
        // for another editor's write.
        EXPECT_FALSE(shown().contains(kStale)) << shown().toStdString();
        if (!c.thenClose) {
            // The list is searched for a message equal to this text, not merely containing it. It
            // is expected exactly when the first commit landed.
            EXPECT_EQ(run->prompter.messageTexts().contains(QStringLiteral("Kayıt yapılmış.")), c.landed())
                << shown().toStdString();
            // When the first save landed with 300 and the user then typed 450, the second save has
            // to write 450 over the stored row.
            EXPECT_EQ(stored("MIKTAR").toDouble(), c.changed ? 450 : 300);
        }
        // The window goes and the direct database returns to the context before the relayed
        // connection is destroyed at the end of the round.
        delete window.data();
        run->context.setDatabase(&database());
    }
}

}  // namespace
}  // namespace zitra::orchard::test
