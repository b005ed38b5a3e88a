// The received service invoice windows (from a supplier and from a bank) driven as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "code_forms/code_pick_list.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/service-invoice/received_service_invoices.h"
#include "documents/service-invoice/service_code_windows.h"
#include "documents/service-invoice/service_invoice.h"
#include "documents/service-invoice/tests/service_invoice_test_support.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::pressKey;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// Sets up one window run. The bank flag picks the class name and the document type together, so a
// window cannot open under the other kind's type. The constructor stores one supplier, one bank
// account and one service card, and the tests type their codes: 120, 3 and 7.
class ReceivedWindowRun : public EditorWindowRun {
  public:
    explicit ReceivedWindowRun(bool bank)
        : EditorWindowRun(
              QString::fromLatin1(bank ? kBankServiceInvoiceClass : kReceivedServiceInvoiceClass),
              bank ? kBankServiceInvoiceType : kReceivedServiceInvoiceType,
              {"stkfis", "stkdet", "stok", "hizmetkarti", "firma", "carihareket", "banka", "bankahareket",
               "satici", "kur", "log", "silinenurunler", "cop", "parametreler", "sozlesmebahce"}) {
        // Registered on the run's own context before a test can call open().
        registerServiceInvoices(run.context.forms());
        testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) "
                                           "VALUES (?, 120, 'NAKLİYECİ', 'TL', 'Aktif')"),
                            {company()});
        testDatabase().exec(
            QStringLiteral("INSERT INTO banka (SIRKOD, KODU, ADI) VALUES (?, 3, 'ZİRAAT ŞUBE')"),
            {company()});
        // The amounts below all come from this card. At a price of 50 and 18 percent VAT, 4 units
        // give 200 net, 36 VAT and 236 in total.
        testDatabase().exec(
            QStringLiteral("INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, BIRIM, KDV, ALISFIYAT) "
                           "VALUES (?, '7', 'NAKLİYE', 'SEFER', 18, 50)"),
            {company()});
    }
};

// Texts of the labels a user would see. isVisibleTo asks about the label relative to the window,
// so a label hidden by the window itself drops out while the answer does not depend on the window
// being on screen.
QStringList labelTexts(QWidget* window) {
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window))
            texts << label->text();
    return texts;
}

// A stored invoice's rows, the columns every save moves left out.
QStringList kept(const QStringList& tables) {
    QStringList rows = tableSnapshot(tables);
    // A snapshot row is text made of NAME=value parts divided by "|", and the pattern cuts from
    // the name up to the next "|". KAR matches only with the equals sign right behind it, so
    // KARORANI needs its own alternative.
    for (QString& row : rows)
        row.remove(QRegularExpression(QStringLiteral("(SURUM|DKULLANICI|KAR|KARORANI)=[^|]*")));
    return rows;
}

}  // namespace

// Follows one supplier invoice from the opened window through typing to F2, then reads the service
// card, the supplier and the movement rows back from the database.
TEST(ReceivedServiceWindow, theSupplierInvoiceIsTypedAndSavedOnTheCardAndTheSupplier) {
    ReceivedWindowRun r(false);
    // The window may be deleted when it closes. QPointer then turns null, where a plain pointer
    // would dangle in the check after F2.
    QPointer<DocumentEditorForm> window = r.open();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("ALINAN  HİZMET  FATURASI "));
    const QStringList labels = labelTexts(window);
    for (const char* text : {"Cari Kodu", "Cari Ünvanı", "Ödeme Türü", "Bah.Söz.No", "[F11 ] Cari Listesi"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    // Read before anything is typed: opening the window has already stored a header row of type
    // 110.
    EXPECT_DOUBLE_EQ(scalar("SELECT FISTUR FROM stkfis"), 110);
    enterAccount(window, "120");
    // Lets queued events run before the name is read. The same call follows each F2 for the
    // closing window.
    QApplication::processEvents();
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), QString::fromUtf8("NAKLİYECİ"));
    typeCell(window, 0, "MALKODU", "7");
    typeCell(window, 0, "MIKTAR", "4");
    // Columns are looked up by field name, so the checks do not depend on the order of the grid.
    const auto column = [&window](const char* field) { return window->linesModel()->columnOf(field); };
    EXPECT_EQ(shownText(window->grid(), 0, column("MALADI")), QString::fromUtf8("NAKLİYE"));
    // 4 units at the card's price of 50, shown with a decimal comma. The price was never typed, so
    // this also proves that the card filled it in.
    EXPECT_EQ(shownText(window->grid(), 0, column("TUTAR")), "200,00");
    // 200 plus 18 percent VAT, 36.
    EXPECT_EQ(footer(window, "Moneyedit5"), "236,00");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // Closing may either delete the window or only hide it, and both count as closed.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    // The quantity goes to the card, while the supplier and the movement get the total with VAT.
    EXPECT_DOUBLE_EQ(scalar("SELECT GIRMIK FROM hizmetkarti"), 4);
    EXPECT_DOUBLE_EQ(scalar("SELECT ALACAK FROM firma WHERE FIRKOD = 120"), 236);
    // A sum instead of a single row, so an invoice posted twice would show as 472.
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(ALACAK) FROM carihareket WHERE ISLEMTURU = '110'"), 236);
}

// Checks the contract labels on both ways in: typed into a new invoice, and loaded with a stored
// one.
TEST(ReceivedServiceWindow, theContractsProducerAndItemShowUnderItsNumber) {
    ReceivedWindowRun r(false);
    testDatabase().exec(QStringLiteral("INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, FIRMAADI, MALADI) "
                                       "VALUES (?, 15, 'ALİ VELİ', 'PORTAKAL')"),
                        {company()});
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    QApplication::processEvents();
    auto* contract = widget<QLineEdit>(window, "SOZLESMENO");
    // The field is entered and left as a user does it. Return finishes the entry, and the labels
    // are read after that.
    contract->setFocus();
    typeText(contract, "15");
    pressKey(contract, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(widget<QLabel>(window, "Label56")->text(), QString::fromUtf8("Müstahasil Adı :ALİ VELİ"));
    EXPECT_EQ(widget<QLabel>(window, "Label55")->text(), QString::fromUtf8("Mal Adı :PORTAKAL"));
    // Gives the invoice a line to save, since the second half of the test needs it stored.
    typeCell(window, 0, "MALKODU", "7");
    typeCell(window, 0, "MIKTAR", "1");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    // An assertion, because the reopened window can show the names only if the contract number was
    // stored.
    ASSERT_DOUBLE_EQ(scalar("SELECT SOZLESMENO FROM stkfis"), 15);

    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    // The number was given by the program, so it is read back instead of assumed.
    request.FISNO = scalar("SELECT FISNO FROM stkfis");
    request.FIRKOD = 120;
    QPointer<DocumentEditorForm> stored = r.open(request);
    // Nothing is typed in this window, so the label must have been filled while the invoice was
    // loaded.
    EXPECT_EQ(widget<QLabel>(stored, "Label56")->text(), QString::fromUtf8("Müstahasil Adı :ALİ VELİ"));
}

// The bank variant differs in its labels, its code box and its ledger. The totals are those of the
// supplier invoice, so only the place of posting changes.
TEST(ReceivedServiceWindow, theBankInvoiceNamesTheBankAccountAndPostsToItsLedger) {
    ReceivedWindowRun r(true);
    QPointer<DocumentEditorForm> window = r.open();
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("BANKADAN ALINAN  HİZMET  FATURASI "));
    const QStringList labels = labelTexts(window);
    for (const char* text : {"Banka Kodu", "Banka Ünvanı", "[F11 ] Banka Listesi"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    // Checked against visible labels only: a label may exist in the window as long as the bank
    // variant hides it.
    for (const char* absent : {"Cari Kodu", "Ödeme Türü", "Bah.Söz.No", "Müş.Temsil."})
        EXPECT_FALSE(labels.contains(QString::fromUtf8(absent))) << absent;
    // No account balance frame and no list button: the bank account is picked with F11.
    for (const QGroupBox* group : window->findChildren<QGroupBox*>())
        EXPECT_FALSE(group->title() == QString::fromUtf8("Cari Hesap Durumu") && group->isVisibleTo(window));
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("accountListButton")), nullptr);
    // Letters and a comma in the code box are not taken.
    auto* code = widget<QLineEdit>(window, "FIRKOD");
    code->setFocus();
    // Three keys are typed and one is kept, which leaves 3, the code of the stored bank account.
    typeText(code, "a3,");
    EXPECT_EQ(code->text(), "3");
    pressKey(code, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), QString::fromUtf8("ZİRAAT ŞUBE"));
    typeCell(window, 0, "MALKODU", "7");
    typeCell(window, 0, "MIKTAR", "4");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    // The movement carries the document type 125 and the bank code, with the full 236 on the
    // credit side.
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(ALACAK) FROM bankahareket WHERE ISLEMTURU = '125' AND FIRKOD = 3"),
                     236);
    // The account ledger must stay empty, or the same invoice would be posted in two places.
    EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM carihareket"), 0);
}

// Saves an invoice, opens it again and presses F2 with nothing changed. Posting must go by the
// difference, which is zero here.
TEST(ReceivedServiceWindow, aStoredInvoiceSavedUnchangedKeepsItsRowsAndEffects) {
    for (const bool bank : {false, true}) {
        ReceivedWindowRun r(bank);
        const char* account = bank ? "3" : "120";
        QPointer<DocumentEditorForm> window = r.open();
        enterAccount(window, account);
        QApplication::processEvents();
        typeCell(window, 0, "MALKODU", "7");
        typeCell(window, 0, "MIKTAR", "3");
        pressKey(window, Qt::Key_F2);
        QApplication::processEvents();
        // Without this check a first save that failed would leave empty tables on both sides, and
        // the comparison would pass.
        ASSERT_EQ(scalar("SELECT COUNT(*) FROM stkdet"), 1) << bank;
        // Both ledgers are listed for both kinds, so a row that strays into the wrong one is
        // noticed too.
        const QStringList tables{"stkfis", "stkdet", "carihareket", "bankahareket", "hizmetkarti", "firma"};
        const QStringList before = kept(tables);

        zitra::session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = scalar("SELECT FISNO FROM stkfis");
        request.FIRKOD = QString::fromLatin1(account).toDouble();
        QPointer<DocumentEditorForm> stored = r.open(request);
        // Makes sure the line was loaded before saving, as F2 on an empty window would prove
        // nothing.
        ASSERT_EQ(shownText(stored->grid(), 0, stored->linesModel()->columnOf("MIKTAR")), "3") << bank;
        pressKey(stored, Qt::Key_F2);
        QApplication::processEvents();
        // Names the kind of invoice in failures reported from inside the comparison helper.
        SCOPED_TRACE(bank ? "bank" : "supplier");
        // The first save posted 3 units and 177 (150 plus 27 VAT). A second full posting would
        // leave 6 units on the card and, for the supplier, 354 on the account.
        expectSameColumns(before, kept(tables));
    }
}

// Runs the pick list with its basket through each ending. Esc after one added card drops the pick,
// while Esc after two keeps it, and Enter is accepted even with an empty basket.
TEST(ServicePickListBasket, cardsAddedToTheBasketComeBackInTheirOrderHoweverTheListEnds) {
    ReceivedWindowRun r(false);
    testDatabase().exec(
        QStringLiteral("INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, RENK_KODU) VALUES (?, '8', "
                       "'HAMMALİYE', 'Aktif'), (?, '9', 'YÜKLEME', 'Aktif')"),
        {company(), company()});
    // The constructor stored card 7 without this column, so all three cards are given the same
    // value before three rows are expected.
    testDatabase().exec("UPDATE hizmetkarti SET RENK_KODU = 'Aktif'");
    struct Case {
        const char* name;
        std::vector<int> added;  // rows added with F1, in order
        Qt::Key ending;
        bool ok;
        // Expected basket size, read only for cases where ok is true.
        int basket;
    } cases[] = {
        {"two added, Esc", {2, 0}, Qt::Key_Escape, true, 2},
        {"one added, Esc", {1}, Qt::Key_Escape, false, 0},
        {"one added, Enter", {1}, Qt::Key_Return, true, 1},
        {"none added, Enter", {}, Qt::Key_Return, true, 0},
    };
    for (const Case& c : cases) {
        // A new list for each case, so that no basket carries over from the one before.
        zitra::code_forms::CodePickList list(r.run.context, serviceCodeWindows().pickLists[1]);
        list.show();
        list.activateWindow();
        // Key presses and focus need an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        auto* grid = list.findChild<QTableView*>();
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->model()->rowCount(), 3) << c.name;
        QStringList added;
        for (const int row : c.added) {
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(row, 0));
            // The code is read from the grid before F1 is pressed. Rows 2 and 0 are added in that
            // order, so a basket sorted by row would fail.
            added << shownText(grid, row, 0);
            pressKey(grid, Qt::Key_F1);
        }
        // Needed for the case that adds nothing, where the loop above never gave the grid the
        // focus.
        grid->setFocus();
        pressKey(grid, c.ending);
        EXPECT_EQ(list.pickResult() == zitra::code_forms::PickResult::Ok, c.ok) << c.name;
        // The chosen row is read only after an accepted pick.
        if (!c.ok)
            continue;
        // The basket travels inside the chosen row as a list of maps, one for each card.
        const QVariantList basket = list.chosenRow()->value(QStringLiteral("Rx")).toList();
        // The size is asserted first because the loop indexes the basket up to the expected count.
        ASSERT_EQ(basket.size(), c.basket) << c.name;
        for (int i = 0; i < c.basket; ++i)
            EXPECT_EQ(basket[i].toMap().value(QStringLiteral("KODU")).toString(), added[i]) << c.name;
    }
}

// Compares the popup entries of the two kinds. The first two lists hold for both, and the last two
// commands belong to the supplier invoice alone.
TEST(ReceivedServiceWindow, theCommandsAreThoseOfServiceLines) {
    for (const bool bank : {false, true}) {
        ReceivedWindowRun r(bank);
        QPointer<DocumentEditorForm> window = r.open();
        ASSERT_FALSE(window.isNull());
        for (const char* absent : {"barcodeLabels", "shelfLabels", "instalments", "dispatchNotes", "orders",
                                   "serialNumbers", "priceChange", "fileImport"})
            EXPECT_EQ(popupEntry(window, absent), nullptr) << absent << bank;
        // The command must be missing as a button as well, not just from the popup.
        EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("serialNumbers")), nullptr) << bank;
        for (const char* offered :
             {"save", "delete", "lineDelete", "print", "revert", "copyLines", "pasteLines"})
            EXPECT_NE(popupEntry(window, offered), nullptr) << offered << bank;
        QAction* movements = popupEntry(window, "stockMovements");
        QAction* purchasePaste = popupEntry(window, "pasteFromPurchase");
        if (bank) {
            EXPECT_EQ(movements, nullptr);
            EXPECT_EQ(purchasePaste, nullptr);
            // The checks below read through both pointers, which are null for the bank.
            continue;
        }
        ASSERT_NE(movements, nullptr);
        EXPECT_EQ(movements->shortcut(), QKeySequence(Qt::Key_F7));
        ASSERT_NE(purchasePaste, nullptr);
        EXPECT_EQ(purchasePaste->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        EXPECT_EQ(purchasePaste->text(), QString::fromUtf8("Alış Faturasından Yapıştır"));
    }
}
