// The purchase and sales members' windows driven as a user does, one table over the members that share the
// family's steps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "documents/family/document_editor_form.h"
#include "documents/family/invoice_print.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/family/tests/member_editors.h"
#include "documents/family/tests/proven_whole.h"
#include "format/number_text.h"
#include "testing/cut_commit.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::pressKey;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// The document's header, lines and ledger rows, row by row.
std::string documentState() {
    return tableSnapshot({"stkfis", "stkdet", "carihareket"}).join(u'\n').toStdString();
}

class MemberWindowRun : public EditorWindowRun {
  public:
    explicit MemberWindowRun(const Member& member)
        : EditorWindowRun(
              QString::fromLatin1(member.className), member.type,
              {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "kur", "log", "irsstkfis",
               "irsstkdet", "ambar", "ticarigrup", "silinenurunler", "cop", "parametreler"}) {
        member.registerWindow(run.context.forms());
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}, {"ALISFIYAT", 10.0}, {"USDALIS", 10.0}});
        insertAccount(120, "CARI", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        storeDocument(member);
    }

    // A saved document of account 120, number 7, printed number 70: one line of 2 KG ELMA at 50.
    static void storeDocument(const Member& member) {
        testDatabase().exec(
            QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, FIRMAADI, "
                           "DOVIZTURU, DOVIZKUR, DEPOKODU, Bankaadi, TIP, TLTEMP, GENTUT, FISTAR) VALUES "
                           "(?, ?, 7, 70, 120, 120, 'CARI', 'TL', 1, 1, 'Hariç', ?, 100, 100, '2026-03-10')"),
            {company(), member.type, QString::fromUtf8(member.saleKind)});
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FATNO, MALKODU, MALKODUTEMP, MALADI, "
                "MIKTAR, MIKTARTEMP, BIRIMI, FIYATI, TUTAR, TLTEMP, KDV, TIP, KDVSIZISKDUSTUTAR, "
                "KDVTUT, TOPLAMSATIRTUTARI, FISTAR, FIRKOD, DOVIZKURU, DOVIZFIYATI) VALUES (?, ?, 7, 1, 70, "
                "'E1', 'E1', "
                "'ELMA', 2, 2, 'KG', 50, 100, 100, 0, 'Malzeme', 100, 0, 100, '2026-03-10', 120, 1, 50)"),
            {company(), member.type});
    }

    DocumentEditorForm* openStored() {
        zitra::session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = 7;
        request.FIRKOD = 120;
        return open(request);
    }
};

void activate(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QApplication::processEvents();
}

// The user goes over the printed number, where a stored document's window opens: types it again as it stands,
// Enter leaves it, and a click moves on into the grid.
void clickFromPrintedNumberIntoGrid(DocumentEditorForm* window) {
    activate(window);
    auto* printed = widget<QLineEdit>(window, "FATNO");
    printed->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), printed);
    printed->selectAll();
    zitra::testing::typeText(printed, "70");
    pressKey(printed, Qt::Key_Return);
    QApplication::processEvents();
    QTableView* grid = window->grid();
    const QModelIndex cell = grid->model()->index(0, window->linesModel()->columnOf("MALADI"));
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), printed);
}

QString shownQuantity(DocumentEditorForm* window) {
    return shownText(window->grid(), 0, window->linesModel()->columnOf("MIKTAR"));
}

// The window on `relayed`, its document of 3 KG at 10: a new one typed in, or the stored one of 2 KG at 50
// changed to 3 KG.
QPointer<DocumentEditorForm> openWithThreeKilos(MemberWindowRun& r, zitra::db::Database& relayed,
                                                bool stored) {
    testDatabase().exec("UPDATE stok SET SFIYAT1 = 10");
    if (!stored)
        zitra::testing::clearTables({"stkfis", "stkdet"});
    r.run.logInAdministrator(relayed);
    QPointer<DocumentEditorForm> window = stored ? r.openStored() : r.open();
    if (!window)
        return window;
    if (!stored) {
        enterAccount(window, "120");
        typeCell(window, 0, "MALKODU", "E1");
        typeCell(window, 0, "FIYATI", "10");
    }
    typeCell(window, 0, "MIKTAR", "3");
    return window;
}

}  // namespace

// A window left open on a stored document while another window saves it writes nothing when its focus leaves
// the printed number, and its own save is refused: the other window's save stands.
TEST(MemberWindows, aWindowLeftOpenWhileAnotherSavesNeitherUndoesThatSaveByLeavingAFieldNorByItsOwnSave) {
    for (const Member& member : purchaseAndSalesMembers()) {
        SCOPED_TRACE(member.name);
        MemberWindowRun r(member);
        DocumentEditorForm* a = r.openStored();
        DocumentEditorForm* c = r.openStored();
        DocumentEditorForm* b = r.openStored();
        ASSERT_TRUE(a && b && c);
        activate(b);
        typeCell(b, 0, "MIKTAR", "5");
        pressKey(b->grid(), Qt::Key_F2);
        QApplication::processEvents();
        ASSERT_EQ(testDatabase().scalar("SELECT MIKTAR FROM stkdet").toDouble(), 5)
            << r.run.prompter.messageTexts().join(" | ").toStdString();
        const std::string afterB = documentState();

        clickFromPrintedNumberIntoGrid(a);
        EXPECT_EQ(documentState(), afterB);

        typeCell(a, 0, "MIKTAR", "9");
        const qsizetype messages = r.run.prompter.messageTexts().size();
        pressKey(a->grid(), Qt::Key_F2);
        QApplication::processEvents();
        ASSERT_EQ(r.run.prompter.messageTexts().size(), messages + 1);
        EXPECT_EQ(r.run.prompter.messageTexts().last(),
                  QString::fromUtf8("Bu belge siz açtıktan sonra başka bir pencereden değiştirildi; "
                                    "değişiklikleriniz kaydedilmedi. Belgeyi kapatıp yeniden açın."));
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(shownQuantity(a), "9");
        EXPECT_EQ(documentState(), afterB);

        // A window that only had its focus moved has nothing to keep: Esc closes it without a question.
        clickFromPrintedNumberIntoGrid(c);
        const qsizetype questions = r.run.prompter.questions().size();
        pressKey(c->grid(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(c->isVisible());
        EXPECT_EQ(documentState(), afterB);
        EXPECT_EQ(r.run.prompter.questions().size(), questions);
    }
}

namespace {

// The cards' moved quantities, as the save moves them (a purchase in, a sale out).
double movedQuantity() {
    return testDatabase()
        .scalar("SELECT COALESCE(SUM(COALESCE(GIRMIK, 0) + COALESCE(CIKMIK, 0)), 0) FROM stok")
        .toDouble();
}

int rows(const char* table) {
    return testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

}  // namespace

// The connection goes as the first F2's commit is on its way: the window says it does not know whether the
// document was stored. Its next F2, or its close, looks first: a document the commit stored is not stored
// again (the window ends as after a save, told so), one the commit never reached is stored once. A line
// changed after the first F2 is stored with the document, once, whatever became of the first commit: the
// next F2 stores it, the close asks about it after telling.
TEST(MemberWindows, aSaveWhoseCommitWentUnansweredIsLookedForBeforeTheDocumentIsStoredAgain) {
    // A new document of 3 KG at 10, or the stored one of 2 KG at 50 changed to 3 KG.
    const struct {
        const Member& member;
        bool stored;
    } documents[] = {{purchaseInvoiceMember(), true},
                     {salesInvoiceMember(), false},
                     {salesInvoiceMember(), true},
                     {salesReturnMember(), false}};
    for (const auto& [member, stored] : documents) {
        for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
            SCOPED_TRACE(std::string(member.name) + (stored ? " stored: " : " new: ") + c.what);
            // The window's connection goes through the relay; the tables are read beside it. Both outlive
            // the window.
            zitra::testing::DroppingRelay relay(zitra::testing::privateServer().port);
            const auto relayed = zitra::testing::connectThrough(relay);
            MemberWindowRun r(member);
            QPointer<DocumentEditorForm> window = openWithThreeKilos(r, *relayed, stored);
            ASSERT_TRUE(window);

            ASSERT_TRUE(zitra::testing::saveInDoubt(relay, r.run.prompter, window, window->grid(), c));
            EXPECT_EQ(rows("stkdet"), c.landed() || stored ? 1 : 0);
            const auto snapshot = [] {
                return tableSnapshot({"stkfis", "stkdet", "carihareket", "stok"}).join(u'\n').toStdString();
            };
            const std::string afterFirst = snapshot();
            const double quantity = c.changed ? 5 : 3;
            if (c.changed)
                typeCell(window, 0, "MIKTAR", "5");
            const QString total = widget<QLineEdit>(window, "Moneyedit5")->text();
            if (c.thenClose && c.changed)
                r.run.prompter.expectQuestion(QStringLiteral("KAYDETMEK"), zitra::session::Answer::Yes);

            zitra::testing::saveAgain(r.run.prompter, window.data(), window->grid(), c);
            r.run.prompter.expectAllAnswered();
            if (c.landed() && !c.changed) {
                EXPECT_EQ(snapshot(), afterFirst);
            }
            EXPECT_EQ(headerRows(member.type), 1);
            EXPECT_EQ(rows("stkdet"), 1);
            EXPECT_EQ(rows("carihareket"), 1);
            EXPECT_DOUBLE_EQ(testDatabase().scalar("SELECT MIKTAR FROM stkdet").toDouble(), quantity);
            // The stored document's line keeps no record of what it moved: its save moves it whole.
            EXPECT_DOUBLE_EQ(movedQuantity(), quantity);
            // The total the window showed is the one stored, and the one the ledger posts.
            const double storedTotal = testDatabase().scalar("SELECT GENTUT FROM stkfis").toDouble();
            EXPECT_EQ(zitra::format::parseNumber(total), storedTotal) << total.toStdString();
            EXPECT_DOUBLE_EQ(testDatabase()
                                 .scalar("SELECT COALESCE(BORC, 0) + COALESCE(ALACAK, 0) FROM carihareket")
                                 .toDouble(),
                             storedTotal);
        }
    }
}

// A save whose commit goes into a link gone silent holds the window no longer than its connection waits, and
// tells that it is not known whether the document was stored; the F2 after it looks for the save's mark on a
// new connection and stores the document once, with what the window then holds.
TEST(MemberWindows, aSaveSentIntoALinkGoneSilentEndsWithinTheWaitAndIsStoredOnce) {
    const struct {
        const Member& member;
        bool stored;
    } documents[] = {{salesInvoiceMember(), false}, {purchaseInvoiceMember(), true}};
    for (const auto& [member, stored] : documents) {
        for (const zitra::testing::CutCommit& c : zitra::testing::silentCommits()) {
            SCOPED_TRACE(std::string(member.name) + (stored ? " stored: " : " new: ") + c.what);
            zitra::testing::DroppingRelay relay(zitra::testing::privateServer().port);
            const auto relayed =
                zitra::testing::connectThrough(relay, zitra::testing::kSilentLinkWaitSeconds);
            MemberWindowRun r(member);
            QPointer<DocumentEditorForm> window = openWithThreeKilos(r, *relayed, stored);
            ASSERT_TRUE(window);

            QElapsedTimer took;
            took.start();
            ASSERT_TRUE(zitra::testing::saveInDoubt(relay, r.run.prompter, window, window->grid(), c));
            EXPECT_LT(took.elapsed(), 1000 * (zitra::testing::kSilentLinkWaitSeconds + 2));
            const double quantity = c.changed ? 5 : 3;
            if (c.changed)
                typeCell(window, 0, "MIKTAR", "5");
            zitra::testing::saveAgain(r.run.prompter, window.data(), window->grid(), c);
            r.run.prompter.expectAllAnswered();
            EXPECT_EQ(headerRows(member.type), 1);
            EXPECT_EQ(rows("stkdet"), 1);
            EXPECT_EQ(rows("carihareket"), 1);
            EXPECT_DOUBLE_EQ(testDatabase().scalar("SELECT MIKTAR FROM stkdet").toDouble(), quantity);
            EXPECT_DOUBLE_EQ(movedQuantity(), quantity);
        }
    }
}

// A stored document whose account is changed in its window takes the balances of the new account, printed
// and saved alike: the old account's ledger is no part of them.
TEST(MemberWindows, aDocumentMovedToAnotherAccountTakesThatAccountsBalancesAtThePrintAndTheSave) {
    for (const Member& member : {purchaseInvoiceMember(), salesInvoiceMember(), salesSlipMember()}) {
        SCOPED_TRACE(member.name);
        MemberWindowRun r(member);
        insertAccount(130, "YENI CARI", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        // Account 120 stands at -1000 besides the document, which was saved with its balances.
        testDatabase().exec(
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, TARIH, BORC, ALACAK) "
                           "VALUES (?, 120, 90, '99', '2026-03-01', 0, 1000)"),
            {company()});
        // The purchase invoice credits its account, the sales members debit theirs.
        const double movement = member.type == 10 ? -100 : 100;
        testDatabase().exec(QStringLiteral("UPDATE stkfis SET ESKIBAKIYE = -1000, YENIBAKIYE = ?"),
                            {-1000 + movement});
        DocumentEditorForm* window = r.openStored();
        ASSERT_TRUE(window);
        activate(window);
        auto* account = widget<QLineEdit>(window, "FIRKOD");
        account->setFocus(Qt::OtherFocusReason);
        zitra::testing::replaceText(account, "130");
        pressKey(account, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(window->editor().header().num("FIRKOD"), 130)
            << r.run.prompter.messageTexts().join(" | ").toStdString();

        completeForPrint(window->editor());
        EXPECT_DOUBLE_EQ(window->editor().header().num("ESKIBAKIYE"), 0);
        EXPECT_DOUBLE_EQ(window->editor().header().num("YENIBAKIYE"), movement);

        pressKey(window->grid(), Qt::Key_F2);
        QApplication::processEvents();
        const QVariantMap stored =
            testDatabase().rows(QStringLiteral("SELECT FIRKOD, ESKIBAKIYE, YENIBAKIYE FROM stkfis")).front();
        EXPECT_EQ(stored.value("FIRKOD").toDouble(), 130)
            << r.run.prompter.messageTexts().join(" | ").toStdString();
        EXPECT_DOUBLE_EQ(stored.value("ESKIBAKIYE").toDouble(), 0);
        EXPECT_DOUBLE_EQ(stored.value("YENIBAKIYE").toDouble(), movement);
    }
}

// Each line column takes what its stored column holds: a word where the table keeps text, a figure where it
// keeps figures, and a word is refused only there.
TEST(MemberWindows, everyLineColumnTakesWhatItsStoredColumnHolds) {
    for (const Member& member : purchaseAndSalesMembers()) {
        SCOPED_TRACE(member.name);
        MemberWindowRun r(member);
        r.run.prompter.answerUnscriptedByDefault();
        DocumentEditorForm* window = r.openStored();
        ASSERT_TRUE(window);
        activate(window);
        const QStringList faults = columnKindFaults(window, r.run.prompter, 0);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(" | ").toStdString();
    }
}

// A stored line's code typed over with one that has no card: the user is told and asked whether to add the
// card, answers No, and the line keeps the code typed with its former item's name. The save refuses the
// document with that name followed by "Stok Kartı Bulunamadı", writes nothing and leaves the window with
// what was typed.
TEST(MemberWindows, aLineLeftWithACodeOfNoCardIsRefusedByTheSaveAndNothingIsWritten) {
    for (const Member& member : purchaseAndSalesMembers()) {
        SCOPED_TRACE(member.name);
        MemberWindowRun r(member);
        DocumentEditorForm* window = r.openStored();
        ASSERT_TRUE(window);
        activate(window);
        const auto stored = [] {
            return tableSnapshot({"stkfis", "stkdet", "carihareket", "stok", "log", "silinenurunler", "cop"})
                .join(u'\n')
                .toStdString();
        };
        const std::string before = stored();
        r.run.prompter.expectQuestion(QStringLiteral("Stok Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                      zitra::session::Answer::No);
        typeCell(window, 0, "MALKODU", "YOK");
        r.run.prompter.expectAllAnswered();
        EXPECT_EQ(r.run.prompter.messageTexts(), QStringList{QStringLiteral("Stok Kaydı Bulunamadı")});
        const auto shown = [window](const char* field) {
            return shownText(window->grid(), 0, window->linesModel()->columnOf(field));
        };
        EXPECT_EQ(shown("MALKODU"), "YOK");
        EXPECT_EQ(shown("MALADI"), "ELMA");
        r.run.prompter.clearRecorded();

        pressKey(window->grid(), Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(r.run.prompter.messageTexts(), QStringList{QStringLiteral("ELMAStok Kartı Bulunamadı")});
        EXPECT_TRUE(r.run.prompter.questions().isEmpty());
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(shown("MALKODU"), "YOK");
        EXPECT_EQ(shownQuantity(window), "2");
    }
}
