/*
 * Drives the sales invoice window through the keys, clicks and focus changes of a user, then
 * compares the widgets, the editor behind them and the database rows. Each test builds an
 * InvoiceWindowRun, inserts the accounts and cards it needs and opens a window on them. The
 * account has to be entered before the lines, since the grid turns the focus away until then. An
 * answer is scripted on the run's prompter before the action that raises the question, so the
 * closing No stands ahead of close(). Two subclasses of the window replace the rate entry, which
 * lets the currency checks run unattended.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <any>

#include "card_form/invalid_number.h"
#include "db/column_widths.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/slip_delete.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "documents/sales-invoice/tests/invoice_window_run.h"
#include "session/form_registry.h"
#include "session/open_requests.h"
#include "session/typed_request.h"
#include "shell/exchange_rates.h"
#include "testing/refused_cell.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// Counts the headers of type 20, including the one a new window reserves at opening. A count of 1
// can therefore belong to an unsaved window, and 0 after closing means its number was given back.
int stkfisRows() {
    return testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 20")).toInt();
}

// Inserts a stock card with a price in SFIYAT1 alone; a test that needs another price level has to
// fill that column itself. Barcode 0 stands for a card without one.
void namedCard(const char* code, const char* name, double price, double vat, double barcode = 0) {
    // Static, so the number runs on through the whole program and the cards inserted here get
    // 1001, 1002 and so on, without sharing a SIRA.
    static int sira = 1000;
    testDatabase().exec(
        QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, SFIYAT1, KDV, BIRIM, BARKODU) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'KG', ?)"),
        {company(), code, QString::fromUtf8(name), ++sira, price, vat, barcode});
}

}  // namespace

// The reservation is a header row: it is there as soon as the window opens (count 1) and gone once
// the window closes unsaved (count 0). Nothing is typed, so the close asks no question and none is
// scripted.
TEST(SalesInvoiceWindow, aNewInvoiceHoldsItsNumberUntilItCloses) {
    InvoiceWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("SATIŞ  FATURASI  GİRİŞİ"));
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    EXPECT_TRUE(widget<QLineEdit>(window, "FISNO")->isReadOnly());
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "1");
    EXPECT_EQ(stkfisRows(), 1);
    EXPECT_TRUE(widget<QPushButton>(window, "save")->isEnabled());
    EXPECT_TRUE(widget<QPushButton>(window, "revert")->isEnabled());
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(stkfisRows(), 0);
}

// A caller handing the invoice a list's row, or the payment a receipt slip takes, is refused before any
// header is reserved, rather than starting a new invoice as the menu would; the menu's empty request still
// starts one.
TEST(SalesInvoiceWindow, aRequestOfAnotherTypeStartsNoInvoiceAndTheMenusEmptyOneDoes) {
    InvoiceWindowRun r;
    auto& forms = r.run.context.forms();
    const QString invoice = QStringLiteral("Tsatisfaturasi");
    for (const std::any& request :
         {std::any(QVariantMap{{"FISNO", 1}, {"FISTUR", 20}}), std::any(zitra::session::PaymentHandOff{})}) {
        // Stays null when open throws, as expected; if a window were made after all, it would
        // still reach r.keep below.
        QWidget* made = nullptr;
        EXPECT_THROW(made = forms.open(invoice, request), zitra::session::WrongRequest)
            << request.type().name();
        r.keep(made);
        // Looks for both traces a half-made window could leave: an entry among the open forms and
        // a reserved header.
        EXPECT_EQ(forms.latest(invoice), nullptr);
        EXPECT_EQ(stkfisRows(), 0);
    }
    // The same form name without a request starts a new invoice, which also shows that the two
    // refusals left the registry usable and used up no number.
    auto* window = dynamic_cast<DocumentEditorForm*>(forms.open(invoice));
    ASSERT_NE(window, nullptr);
    r.keep(window);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("SATIŞ  FATURASI  GİRİŞİ"));
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    EXPECT_EQ(stkfisRows(), 1);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(stkfisRows(), 0);
}

TEST(SalesInvoiceWindow, theGridRefusesLinesBeforeTheAccount) {
    InvoiceWindowRun r;
    DocumentEditorForm* window = r.open();
    // Giving the grid the focus is enough to run the check, no key is needed. The message appears
    // and the focus is put back on the account field.
    window->grid()->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(r.run.prompter.messageTexts().last().startsWith(QString::fromUtf8("Cari Hesap Kodu Boş")));
    EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>(window, "FIRKOD"));
    window->close();
}

TEST(SalesInvoiceWindow, aCustomerAndThreeLinesShowTheirTotals) {
    InvoiceWindowRun r;
    testDatabase().exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS, ISKONTO, "
                       "RISKLIMITI) VALUES (?, 120, 'PORTAKAL LTD', 'TL', 1, 0, 1000)"),
        {company()});
    // No debit against a credit of 250 gives a balance of 250,00 on the side marked A. The risk
    // label stays empty with the limit at 1000.
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BORC, ALACAK) VALUES (?, 120, 0, 250)"),
        {company()});
    namedCard("E1", "ELMA", 10, 18);
    namedCard("P1", "PORTAKAL", 2.5, 8, 8690001);
    namedCard("L1", "LİMON", 4, 1);
    DocumentEditorForm* window = r.open();
    enterAccount(window, "120");
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), "PORTAKAL LTD");
    EXPECT_EQ(footer(window, "CariBakiyesi"), "250,00");
    EXPECT_EQ(widget<QLabel>(window, "sideMark")->text(), "A");
    EXPECT_TRUE(widget<QLabel>(window, "riskWarning")->text().isEmpty());

    typeCell(window, 0, "MALKODU", "E1");
    typeCell(window, 0, "MIKTAR", "3");
    typeCell(window, 0, "TUTAR", "30");  // Enter on the amount appends the next line
    ASSERT_EQ(window->editor().lines().size(), 2u);
    // 8690001 is no card's KODU but the BARKODU of P1, and the line ends up holding the code P1
    // instead of the number typed.
    typeCell(window, 1, "MALKODU", "8690001");  // a barcode
    typeCell(window, 1, "MIKTAR", "4");
    typeCell(window, 1, "TUTAR", "10");
    typeCell(window, 2, "MALKODU", "L1");
    typeCell(window, 2, "MIKTAR", "abc");  // no number: refused with a message, the line keeps 1
    EXPECT_TRUE(r.run.prompter.messageTexts().last().contains("abc"));

    EXPECT_EQ(window->editor().lines()[1].text("MALKODU"), "P1");
    EXPECT_EQ(footer(window, "Moneyedit1"), "44,00");  // 30 + 10 + 4
    EXPECT_EQ(footer(window, "Moneyedit4"), "6,24");   // 5,40 + 0,80 + 0,04
    EXPECT_EQ(footer(window, "Moneyedit5"), "50,24");

    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
    // The unsaved invoice leaves no header behind, although an account and three lines had been
    // entered.
    EXPECT_EQ(stkfisRows(), 0);
}

// Letters typed into the open editor of "Miktar" and Enter, the box answered from its own loop: the window
// stays, the line is as it was, and a quantity typed next is taken.
TEST(SalesInvoiceWindow, lettersTypedIntoAnOpenQuantityEditorLeaveTheInvoiceStanding) {
    InvoiceWindowRun r;
    testDatabase().exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS, ISKONTO, "
                       "RISKLIMITI) VALUES (?, 120, 'PORTAKAL LTD', 'TL', 1, 0, 1000)"),
        {company()});
    namedCard("E1", "ELMA", 10, 18);
    // From here a message box runs an event loop of its own, so other events are handled while the
    // cell's editor is still in the middle of its refusal. It has to be switched on before the
    // letters are typed.
    r.run.prompter.showBoxesModally();
    DocumentEditorForm* window = r.open();
    // Notices if the window is destroyed during that loop; the plain pointer would keep its old
    // value and tell nothing.
    const QPointer<QWidget> watched(window);
    enterAccount(window, "120");
    typeCell(window, 0, "MALKODU", "E1");
    QTableView* grid = window->grid();
    const int quantity = window->linesModel()->columnOf("MIKTAR");
    // The message names the column by its caption, so the expected text is built from the header
    // the user sees and follows it if the caption changes.
    const QString caption =
        window->linesModel()->headerData(quantity, Qt::Horizontal, Qt::DisplayRole).toString();
    grid->setCurrentIndex(window->linesModel()->index(0, quantity));
    zitra::testing::expectRefusedThenTaken(grid, r.run.prompter, "abc",
                                           zitra::card_form::invalidNumberMessage(caption, "abc"), "3");
    ASSERT_FALSE(watched.isNull());
    EXPECT_EQ(window->editor().lines()[0].num("MIKTAR"), 3);
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
}

TEST(SalesInvoiceWindow, numbersTypedWithADecimalCommaKeepTheirDecimals) {
    InvoiceWindowRun r;
    testDatabase().exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS) VALUES (?, 120, "
                       "'PORTAKAL LTD', 'TL', 1)"),
        {company()});
    namedCard("E1", "ELMA", 10, 18);
    DocumentEditorForm* window = r.open();
    enterAccount(window, "120");
    typeCell(window, 0, "MALKODU", "E1");
    typeCell(window, 0, "MIKTAR", "1,5");
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("MIKTAR"), 1.5);
    // The comma counts as the decimal sign: 1,5 x 10 = 15,00. If it were dropped, the quantity
    // would be 15 and the total 150,00.
    EXPECT_EQ(footer(window, "Moneyedit1"), "15,00");

    auto* expense = widget<QLineEdit>(window, "m1");
    zitra::testing::replaceText(expense, "2,5");
    EXPECT_EQ(expense->text(), "2,5");
    pressKey(expense, Qt::Key_Return);
    // The field goes on showing 2,5 as typed, while Return hands the number 2.5 to the editor as
    // its first expense.
    EXPECT_DOUBLE_EQ(window->editor().expenses().first, 2.5);

    auto* percent = widget<QLineEdit>(window, "DBEdit11");
    // Two commas make no number. The message has to quote the whole text, so a reading that took
    // the leading 1,5 and dropped the rest would fail here.
    zitra::testing::replaceText(percent, "1,5,3");
    pressKey(percent, Qt::Key_Return);
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(
        r.run.prompter.messageTexts().last().contains(QString::fromUtf8("\"1,5,3\" Geçerli Bir Sayı")))
        << r.run.prompter.messageTexts().last().toStdString();

    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
}

TEST(SalesInvoiceWindow, aPastedNegativeExpenseIsToldWithTheFieldsNumberMessageAndNothingChanges) {
    InvoiceWindowRun r;
    testDatabase().exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS) VALUES (?, 120, "
                       "'PORTAKAL LTD', 'TL', 1)"),
        {company()});
    DocumentEditorForm* window = r.open();
    enterAccount(window, "120");
    struct Case {
        const char* field;
        const char* caption;
    };
    for (const Case& c :
         {Case{"m1", "Masraf 1"}, Case{"m3", "Masraf 3"}, Case{"DBEdit11", "İskonto Oranı"}}) {
        SCOPED_TRACE(c.field);
        // Emptied for each field, because the check below compares the whole list of messages and
        // so fails on a second message as well as on a missing one.
        r.run.prompter.clearRecorded();
        auto* edit = widget<QLineEdit>(window, c.field);
        edit->setFocus();
        // Puts a known value in first. The refused paste has to leave this 2 standing, not -1250,
        // not 1250 and not the pasted text joined to it.
        zitra::testing::replaceText(edit, "2");
        QApplication::clipboard()->setText(QStringLiteral("-1.250,00"));
        pressKey(edit, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(
            r.run.prompter.messageTexts(),
            QStringList{QString::fromUtf8("%1 Alanına Yazılan \"-1.250,00\" Geçerli Bir Sayı Değil. Kayıt "
                                          "Yapılmadı")
                            .arg(QString::fromUtf8(c.caption))});
        EXPECT_EQ(edit->text(), "2");
    }
    // What the field kept is what was taken: the typed 2, not the pasted figure with or without its sign.
    EXPECT_DOUBLE_EQ(window->editor().expenses().first, 2);

    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
}

TEST(SalesInvoiceWindow, aStoredInvoiceOpensThroughTheRegistry) {
    InvoiceWindowRun r;
    // The rows are written by SQL, so the opening is tested without a save before it. The numbers
    // 7, 70 and 120 differ from each other, which would expose fields that were mixed up.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, "
                       "FIRMAADI, DOVIZTURU, DOVIZKUR) VALUES (?, 20, 7, 70, 120, 120, 'PORTAKAL "
                       "LTD', 'TL', 1)"),
        {company()});
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, MIKTAR, "
                       "FIYATI, TUTAR, KDVSIZISKDUSTUTAR, KDVTUT, TIP) VALUES "
                       "(?, 20, 7, 1, 'E1', 'ELMA', 2, 10, 20, 20, 3.6, 'Malzeme')"),
        {company()});
    // OpenExisting together with the number selects a stored invoice; a default UGFatura_ is what
    // the tests below pass to start a new one.
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 7;
    request.FIRKOD = 120;
    DocumentEditorForm* window = r.open(request);
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "7");
    EXPECT_TRUE(widget<QLineEdit>(window, "FISNO")->isReadOnly());
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "70");
    EXPECT_EQ(shownRowCount(window->grid()), 1);
    // The stored net amount 20 plus the stored tax 3.6.
    EXPECT_EQ(footer(window, "Moneyedit5"), "23,60");
    // Revert after a change brings the stored line back in the window.
    typeCell(window, 0, "MIKTAR", "5");
    // 5 x 10 = 50. The change lives in the window alone and the stored line still says 2, which is
    // what lets the revert come back to 20,00.
    EXPECT_EQ(footer(window, "Moneyedit1"), "50,00");
    r.run.prompter.expectQuestion(QString::fromUtf8("Vazgeçmek"), Answer::Yes);
    pressKey(window, Qt::Key_F10);
    EXPECT_EQ(footer(window, "Moneyedit1"), "20,00");
    // The close asks once; without a save the answer No closes and the stored row stays.
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
    // A stored invoice keeps its header when its close is answered with No, unlike a new one,
    // whose reserved header is removed.
    EXPECT_EQ(stkfisRows(), 1);
}

TEST(SalesInvoiceWindow, theStockListBasketFillsLinesAndTheUnitListRepricesOne) {
    InvoiceWindowRun r;
    testDatabase().exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS) VALUES "
                       "(?, 130, 'LİMON AŞ', 'TL', 2)"),
        {company()});
    namedCard("E1", "ELMA", 10, 18);
    namedCard("P1", "PORTAKAL", 2.5, 8);
    namedCard("L1", "LİMON", 4, 1);
    // SATIS 2 on the account selects SFIYAT2. Doubling gives 20, 5 and 8 against 10, 2.5 and 4 in
    // SFIYAT1, so a price taken from the wrong level shows at once.
    testDatabase().exec(QStringLiteral("UPDATE stok SET SFIYAT2 = SFIYAT1 * 2 WHERE SIRKOD = ?"),
                        {company()});
    DocumentEditorForm* window = r.open();
    enterAccount(window, "130");
    // The price of 1.0 in the basket matches neither level of the cards, so a line that copied it
    // instead of pricing from the card would stand out.
    const auto basketRow = [](const char* code, const char* name) {
        return QVariantMap{
            {"KODU", code}, {"ADI", QString::fromUtf8(name)}, {"BIRIM", "KG"}, {"SFIYAT1", 1.0}};
    };
    // The scripted pick holds a chosen row in KODU and the whole basket in Rx. L1 is in both, yet
    // it must give one line and not two.
    r.run.pickers.expectPick(
        "Tstoklist", QVariantMap{{"KODU", "L1"},
                                 {"Rx", QVariantList{basketRow("E1", "ELMA"), basketRow("P1", "PORTAKAL"),
                                                     basketRow("L1", "LİMON")}}});
    QTableView* grid = window->grid();
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("MALKODU")));
    pressKey(grid, Qt::Key_F11);
    // Three lines from the basket and the empty one that follows them.
    ASSERT_EQ(window->editor().lines().size(), 4u);
    EXPECT_TRUE(window->editor().lines()[3].isEmpty("MALKODU"));
    // Priced for the customer's level 2, not with the list's price.
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("FIYATI"), 20);
    EXPECT_DOUBLE_EQ(window->editor().lines()[1].num("FIYATI"), 5);
    // One of each at level 2: 20 + 5 + 8 = 33.
    EXPECT_EQ(footer(window, "Moneyedit1"), "33,00");

    r.run.pickers.expectPick("Tbirimlistesi", QVariantMap{{"BIRIMI", "KOLİ"},
                                                          {"BIRIMMIKTAR", 12.0},
                                                          {"SFIYAT1", 10.0},
                                                          {"SFIYAT2", 20.0},
                                                          {"SFIYAT3", 30.0}});
    grid->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("BIRIMI")));
    pressKey(grid, Qt::Key_F5);
    // The unit holds 12 and its level 2 price is 20, so the line's price becomes 12 x 20 = 240.
    // With quantity 1 the footer then reads 240 + 5 + 8 = 253.
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("FIYATI"), 240);
    EXPECT_EQ(footer(window, "Moneyedit1"), "253,00");
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}

namespace {

// The invoice window with a rate entry the user closes without entering a rate.
class NoRateEntered : public DocumentEditorForm {
  public:
    using DocumentEditorForm::DocumentEditorForm;

  protected:
    // Looks the rate up in the test database as usual but passes an entry step that does nothing,
    // so a missing rate is still missing after the user was asked for it.
    std::optional<double> rateFor(const QDate& date, const QString& currency) override {
        zitra::shell::ExchangeRates rates(testDatabase(), company(), "TL", ctx_.prompter(), [] {});
        return rates.rate(date, currency);
    }
};

}  // namespace

TEST(SalesInvoiceWindow, aForeignCurrencyWithoutARateIsRefusedOnceAndTheGridStaysShut) {
    InvoiceWindowRun r;
    testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI) VALUES "
                                       "(?, 140, 'EXPORT LTD', 'USD')"),
                        {company()});
    // The editor and the window are put together by hand because r.open() goes through the
    // registry, which knows nothing of this subclass.
    auto editor = std::make_unique<DocumentEditor>(
        testDatabase(), salesInvoiceProfile(),
        EditorLogin{company(), "1", "TL", QDate(2026, 3, 10), "Yönetici", "A", {}, 1, 1});
    auto* window = new NoRateEntered(r.run.context, std::move(editor), zitra::session::UGFatura_{});
    window->show();
    window->activateWindow();
    // Activation comes from the window system with a delay, and the focus checks below mean
    // nothing in an inactive window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Enter does not leave an empty number; leaving it otherwise reports it.
    auto* number = widget<QLineEdit>(window, "FATNO");
    zitra::testing::replaceText(number, "");
    const auto shownBefore = r.run.prompter.messageTexts().size();
    // There are two ways to leave an empty number. Return stays in the field without a word, while
    // moving to another field shows the message and brings the focus back.
    pressKey(number, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), number);
    EXPECT_EQ(r.run.prompter.messageTexts().size(), shownBefore);
    widget<QLineEdit>(window, "SERI")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("Fatura Numarası Boş Geçilemez !"));
    EXPECT_EQ(QApplication::focusWidget(), number);
    // A valid number goes in before the account is entered, or the empty field would report itself
    // again at the next focus change.
    zitra::testing::replaceText(number, "5");
    pressKey(number, Qt::Key_Return);

    r.run.prompter.clearRecorded();
    enterAccount(window, "140");
    const QStringList shown = r.run.prompter.messageTexts();
    // Exactly two messages: that no rate was entered, and that the currency cannot be used.
    // Running the check twice for one entry would show four.
    ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].startsWith("USD Döviz Kuru Girilmemiş"));
    EXPECT_TRUE(shown[1].contains("Bu Döviz Cinsi Kullanılamaz"));
    EXPECT_TRUE(widget<QLineEdit>(window, "DOVIZKUR")->text().isEmpty());
    // An empty rate closes the grid just as an empty account does, with a message of its own.
    window->grid()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("Döviz Kuru Girilmemiş "));
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(stkfisRows(), 0);
}

namespace {

// Gives a readable placeholder when no widget has the focus, so a test fails on the comparison
// instead of dereferencing null.
QString focusedName() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("<none>");
}

// Puts the focus into the field as a click would. Leaving "Döviz Türü" runs its check, which sends the focus
// to "Döviz Kuru"; the click is then repeated as the user would.
void focusOn(QWidget* field) {
    field->setFocus(Qt::MouseFocusReason);
    if (QApplication::focusWidget() != field)
        field->setFocus(Qt::MouseFocusReason);
}

// An account at price level 1 with no risk limit given. The currency may be an empty string, which
// one test uses for an account that has none set.
void localAccount(double code, const char* currency = "TL") {
    testDatabase().exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS) VALUES "
                       "(?, ?, 'PORTAKAL LTD', ?, 1)"),
        {company(), code, QString::fromLatin1(currency)});
}

// Enters the code through the field itself, so the account is looked up and the focus moves on as
// it does for a user.
void enterAccount(DocumentEditorForm* window, const char* code) {
    auto* account = widget<QLineEdit>(window, "FIRKOD");
    typeText(account, QString::fromLatin1(code));
    pressKey(account, Qt::Key_Return);
}

}  // namespace

// One window serves all rows of the table, so a move that left something behind would disturb the
// rows after it. A row with the same name in from and to says that the key does not leave the
// field.
TEST(SalesInvoiceWindow, headerKeysMoveAsEachFieldSays) {
    InvoiceWindowRun r;
    localAccount(120);
    DocumentEditorForm* window = r.open();
    enterAccount(window, "120");
    EXPECT_EQ(focusedName(), "DEPOKODU");
    const QString grid = QStringLiteral("DBGrid1");
    const struct {
        const char* from;
        Qt::Key key;
        QString to;
    } cases[] = {
        {"FISNO", Qt::Key_Return, "FATNO"},
        {"FISNO", Qt::Key_Down, "FATNO"},
        {"FATNO", Qt::Key_Return, "SERI"},
        {"FATNO", Qt::Key_Down, "FATNO"},  // no arrows in numbers
        {"FATNO", Qt::Key_Up, "FATNO"},
        {"SERI", Qt::Key_Return, "FISTAR"},
        {"SERI", Qt::Key_Up, "SERI"},
        {"SERI", Qt::Key_Down, "FISTAR"},
        {"FISTAR", Qt::Key_Return, "VADETAR"},
        {"FISTAR", Qt::Key_Up, "SERI"},
        {"FISTAR", Qt::Key_Down, "VADETAR"},
        {"VADETAR", Qt::Key_Return, "FIRKOD"},
        {"VADETAR", Qt::Key_Up, "FISTAR"},
        {"VADETAR", Qt::Key_Down, "FIRKOD"},
        {"FIRKOD", Qt::Key_Return, "DEPOKODU"},  // past the name
        {"FIRKOD", Qt::Key_Up, "FIRKOD"},
        {"FIRKOD", Qt::Key_Down, "FIRKOD"},
        {"FIRMAADI", Qt::Key_Return, "DEPOKODU"},
        {"FIRMAADI", Qt::Key_Up, "FIRKOD"},
        {"FIRMAADI", Qt::Key_Down, "DEPOKODU"},
        {"DEPOKODU", Qt::Key_Return, "SATICIKODU"},
        {"DEPOKODU", Qt::Key_Down, "DEPOKODU"},  // the list keeps its arrows
        {"SATICIKODU", Qt::Key_Return, "TGKODU"},
        {"TGKODU", Qt::Key_Return, "ODMTURU"},
        {"ODMTURU", Qt::Key_Return, "DOVIZTURU"},
        {"ODMTURU", Qt::Key_Up, "SATICIKODU"},  // past the group
        {"ODMTURU", Qt::Key_Down, "DOVIZTURU"},
        {"DOVIZTURU", Qt::Key_Return, "DOVIZKUR"},
        {"DOVIZKUR", Qt::Key_Return, "IRSTAR"},
        {"DOVIZKUR", Qt::Key_Up, "DOVIZTURU"},
        {"DOVIZKUR", Qt::Key_Down, "IRSTAR"},
        {"IRSTAR", Qt::Key_Return, "IRSNO"},
        {"IRSTAR", Qt::Key_Up, "IRSTAR"},
        {"IRSTAR", Qt::Key_Down, "IRSNO"},
        {"IRSNO", Qt::Key_Up, "IRSTAR"},
        {"IRSNO", Qt::Key_Return, grid},
        {"IRSNO", Qt::Key_Down, grid},
        {"Bankaadi", Qt::Key_Return, grid},
    };
    for (const auto& c : cases) {
        auto* from = widget<QWidget>(window, c.from);
        focusOn(from);
        // Checked before the key is pressed: with the focus elsewhere, the result would describe
        // another field's rule.
        ASSERT_EQ(QApplication::focusWidget(), from) << c.from;
        pressKey(from, c.key);
        EXPECT_EQ(focusedName(), c.to) << c.from << " key " << c.key;
        if (c.to == grid) {
            // Arriving in the grid also means arriving at the code column, wherever its cursor
            // stood before.
            EXPECT_EQ(window->grid()->currentIndex().column(), window->linesModel()->columnOf("MALKODU"));
        }
    }
    // The moves pass the number, account and currency checks many times. With a local account
    // filled in, none of them has anything to report.
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}

TEST(SalesInvoiceWindow, thePrintedNumberIsLockedByLeavingTheDocumentNumberOnceAnAccountIsIn) {
    InvoiceWindowRun r;
    localAccount(120);
    DocumentEditorForm* window = r.open();
    auto* documentNumber = widget<QLineEdit>(window, "FISNO");
    auto* printed = widget<QLineEdit>(window, "FATNO");
    focusOn(documentNumber);
    pressKey(documentNumber, Qt::Key_Return);
    // Leaving the document number locks nothing yet, because the lock needs an account as well.
    // The same step is repeated below with one entered.
    EXPECT_FALSE(printed->isReadOnly()) << "no account yet";
    enterAccount(window, "120");
    focusOn(documentNumber);
    pressKey(documentNumber, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), printed);
    EXPECT_TRUE(printed->isReadOnly());
    // A read-only field ignores typed characters, so the text must still be the 1 it opened with.
    typeText(printed, "9");
    EXPECT_EQ(printed->text(), "1");
    // Going back on the changes opens it again.
    r.run.prompter.expectQuestion(QString::fromUtf8("Vazgeçmek"), Answer::Yes);
    pressKey(window, Qt::Key_F10);
    EXPECT_FALSE(printed->isReadOnly());
    // Puts the cursor behind the 1 so that the 9 gives 19; a cursor at the start would give 91,
    // and a selected text would be replaced.
    printed->end(false);
    typeText(printed, "9");
    EXPECT_EQ(printed->text(), "19");
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}

TEST(SalesInvoiceWindow, theNumberCurrencyAndAccountFieldsShowTheirFocusInNavy) {
    InvoiceWindowRun r;
    localAccount(120);
    DocumentEditorForm* window = r.open();
    enterAccount(window, "120");
    const struct {
        const char* field;
        bool navy;
    } cases[] = {{"FISNO", true},    {"FATNO", true},     {"SERI", true},     {"FIRKOD", true},
                 {"FIRMAADI", true}, {"DOVIZTURU", true}, {"DOVIZKUR", true}, {"FISTAR", false},
                 {"VADETAR", false}, {"DEPOKODU", false}, {"IRSNO", false},   {"ACIKLAMA", false}};
    for (const auto& c : cases) {
        auto* field = widget<QWidget>(window, c.field);
        focusOn(field);
        EXPECT_EQ(zitra::testing::drawnWhiteOnNavy(field), c.navy) << c.field;
        // IRSTAR is not among the cases, so going there takes the focus away from whichever field
        // was just tested.
        focusOn(widget<QWidget>(window, "IRSTAR"));
        EXPECT_FALSE(zitra::testing::drawnWhiteOnNavy(field)) << c.field << " keeps its colours once left";
    }
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}

TEST(SalesInvoiceWindow, theClockShowsTheWorkstationsTimeEverySecond) {
    InvoiceWindowRun r;
    // Set before the window opens, because the label already shows the time at opening and the
    // test compares it to the second.
    r.run.clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 30, 0)));
    DocumentEditorForm* window = r.open();
    auto* clock = widget<QLabel>(window, "clock");
    EXPECT_EQ(clock->text(), "10.03.2026 09:30:00");
    r.run.clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 30, 7)));
    // The label follows the changed clock on its own tick, so the test waits up to 3 seconds for
    // the text instead of reading it once.
    EXPECT_TRUE(QTest::qWaitFor([clock] { return clock->text() == "10.03.2026 09:30:07"; }, 3000))
        << clock->text().toStdString();
    window->close();
}

namespace {

// The invoice window with a rate entry the test scripts: `entry` runs where the user would enter a rate.
class ScriptedRateEntry : public DocumentEditorForm {
  public:
    using DocumentEditorForm::DocumentEditorForm;
    // Starts as a function that does nothing, because calling an empty std::function throws, and a
    // window may need a rate before the test has set an entry.
    std::function<void()> entry = [] {};

  protected:
    std::optional<double> rateFor(const QDate& date, const QString& currency) override {
        // The lambda goes through this and reads entry when it is called, so a test can swap the
        // entry between two attempts on one window.
        zitra::shell::ExchangeRates rates(testDatabase(), company(), "TL", ctx_.prompter(),
                                          [this] { entry(); });
        return rates.rate(date, currency);
    }
};

ScriptedRateEntry* openScripted(InvoiceWindowRun& r) {
    // The login's date, 10 March 2026, is the day a rate is looked up for; a kur row for another
    // day would not serve these tests.
    auto editor = std::make_unique<DocumentEditor>(testDatabase(), salesInvoiceProfile(),
                                                   EditorLogin{company(), "1", "TL", QDate(2026, 3, 10)});
    auto* window = new ScriptedRateEntry(r.run.context, std::move(editor), zitra::session::UGFatura_{});
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return window;
}

}  // namespace

TEST(SalesInvoiceWindow, leavingTheCurrencyLooksForTheRateOnceAndRefusesWithoutOne) {
    InvoiceWindowRun r;
    localAccount(140, "USD");
    ScriptedRateEntry* window = openScripted(r);
    enterAccount(window, "140");  // refused here first: no rate on 10 March
    EXPECT_TRUE(widget<QLineEdit>(window, "DOVIZKUR")->text().isEmpty());
    auto* currency = widget<QLineEdit>(window, "DOVIZTURU");

    // The user comes back to the currency and passes it, still without entering a rate.
    r.run.prompter.clearRecorded();
    int asked = 0;
    // Counts how often the user is offered the entry. The first attempt, made when the account was
    // entered, ran with the default entry and is not counted.
    window->entry = [&asked] { ++asked; };
    focusOn(currency);
    pressKey(currency, Qt::Key_Return);
    QStringList shown = r.run.prompter.messageTexts();
    ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8("USD Döviz Kuru Girilmemiş")));
    EXPECT_TRUE(shown[1].contains(QString::fromUtf8("Bu Döviz Cinsi Kullanılamaz")));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(widget<QLineEdit>(window, "DOVIZKUR")->text().isEmpty());
    window->grid()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("Döviz Kuru Girilmemiş "));

    // This time a rate is entered when asked: the currency passes and the lines may be typed.
    r.run.prompter.clearRecorded();
    // Replaces the counting entry by one that stores a rate of 40 for the login's date, as a user
    // would in the rate window.
    window->entry = [] {
        testDatabase().exec(
            QStringLiteral("INSERT INTO kur (SIRKOD, TARIH, CINSI, KUR) VALUES (?, '2026-03-10', 'USD', 40)"),
            {company()});
    };
    focusOn(currency);
    pressKey(currency, Qt::Key_Return);
    shown = r.run.prompter.messageTexts();
    // The notice that no rate is there still comes, since it precedes the entry. The refusal does
    // not, because the rate is found afterwards.
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_EQ(widget<QLineEdit>(window, "DOVIZKUR")->text(), "40");
    EXPECT_DOUBLE_EQ(window->editor().header().num("DOVIZKUR"), 40);
    EXPECT_EQ(focusedName(), "DOVIZKUR");
    EXPECT_EQ(footer(window, "t2"), "0,00 USD");
    window->grid()->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(window->grid()->hasFocus());
    // Still the one notice from before: the grid took the focus without adding a message.
    EXPECT_EQ(r.run.prompter.messageTexts().size(), 1);
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}

TEST(SalesInvoiceWindow, leavingTheCurrencyReportsAMissingOneAndGivesLocalMoneyRateOne) {
    InvoiceWindowRun r;
    localAccount(150, "");
    localAccount(120, "TL");
    DocumentEditorForm* window = r.open();
    enterAccount(window, "150");
    auto* currency = widget<QLineEdit>(window, "DOVIZTURU");
    r.run.prompter.clearRecorded();
    // With no currency on the account there is nothing to look a rate up for, so passing the field
    // reports the missing currency instead.
    focusOn(currency);
    pressKey(currency, Qt::Key_Return);
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("Ekrandaki Cari için  Döviz Türü Belirtilmemiş"));

    // A local account whose rate the user emptied gets 1 back when the currency is passed.
    auto* account = widget<QLineEdit>(window, "FIRKOD");
    zitra::testing::replaceText(account, "120");
    pressKey(account, Qt::Key_Return);
    auto* rate = widget<QLineEdit>(window, "DOVIZKUR");
    zitra::testing::replaceText(rate, "");
    // Up leaves the emptied field towards the currency, and the header is checked to hold no rate,
    // so the 1 that appears later can only come from passing the currency.
    pressKey(rate, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), currency);
    EXPECT_TRUE(window->editor().header().isEmpty("DOVIZKUR"));
    r.run.prompter.clearRecorded();
    pressKey(currency, Qt::Key_Return);
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    // Local money needs no lookup: the rate is set to 1 without a message, and the focus moves on
    // to the rate field.
    EXPECT_EQ(rate->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), rate);
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}

namespace {

// A window with three lines typed as a user does: a complete line with a quantity, a complete line whose
// quantity was set to 0, and the empty line the last Enter appended.
DocumentEditorForm* threeLines(InvoiceWindowRun& r) {
    localAccount(120);
    namedCard("E1", "ELMA", 10, 18);
    namedCard("P1", "PORTAKAL", 2.5, 8);
    DocumentEditorForm* window = r.open();
    enterAccount(window, "120");
    typeCell(window, 0, "MALKODU", "E1");
    typeCell(window, 0, "MIKTAR", "3");
    typeCell(window, 0, "TUTAR", "30");
    typeCell(window, 1, "MALKODU", "P1");
    typeCell(window, 1, "MIKTAR", "2");
    typeCell(window, 1, "TUTAR", "5");
    // Set to 0 last, because Enter on the amount had to append the third line while this one was
    // still complete. The gross total is then 30 + 0 = 30.
    typeCell(window, 1, "MIKTAR", "0");
    return window;
}

}  // namespace

TEST(SalesInvoiceWindow, gridKeysOnTheLastColumnAndThePadStar) {
    // Each row gives a start cell, a key, the cell the cursor must end in and the number of lines
    // afterwards. That number is 3 except for Up on the empty last line, which removes it.
    const struct {
        const char* name;
        int row;
        const char* column;  // empty: the last column
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int toRow;
        const char* toColumn;
        std::size_t lines;
    } cases[] = {
        {"Right, a line with a quantity", 0, "", Qt::Key_Right, Qt::NoModifier, 1, "MALKODU", 3},
        {"Enter, a line with a quantity", 0, "", Qt::Key_Return, Qt::NoModifier, 1, "MALKODU", 3},
        {"Right, quantity 0: just before it", 1, "", Qt::Key_Right, Qt::NoModifier, 1, "DARA", 3},
        {"Enter, quantity 0: onto it", 1, "", Qt::Key_Return, Qt::NoModifier, 1, "MIKTAR", 3},
        {"Right, the empty last line", 2, "", Qt::Key_Right, Qt::NoModifier, 2, "MALKODU", 3},
        {"Enter, the empty last line", 2, "", Qt::Key_Return, Qt::NoModifier, 2, "MALKODU", 3},
        {"Tab does not wrap", 0, "", Qt::Key_Tab, Qt::NoModifier, 0, "", 3},
        {"Right inside the line", 0, "MIKTAR", Qt::Key_Right, Qt::NoModifier, 0, "Kasiyeradi", 3},
        {"the pad's star goes to the name", 0, "TUTAR", Qt::Key_Asterisk, Qt::KeypadModifier, 0, "MALADI", 3},
        {"Insert adds no line", 0, "MIKTAR", Qt::Key_Insert, Qt::NoModifier, 0, "MIKTAR", 3},
        {"Ctrl+Delete removes none", 0, "MIKTAR", Qt::Key_Delete, Qt::ControlModifier, 0, "MIKTAR", 3},
        {"Up on the first line", 0, "MIKTAR", Qt::Key_Up, Qt::NoModifier, 0, "MIKTAR", 3},
        {"Down on the empty line", 2, "MALKODU", Qt::Key_Down, Qt::NoModifier, 2, "MALKODU", 3},
        {"Up on the empty line removes it", 2, "MALKODU", Qt::Key_Up, Qt::NoModifier, 1, "MALKODU", 2},
        {"Down, quantity 0", 1, "FIYATI", Qt::Key_Down, Qt::NoModifier, 1, "MIKTAR", 3},
    };
    // A new run for each row, since a key may move the cursor or remove a line and the next row
    // counts on the three lines of threeLines.
    for (const auto& c : cases) {
        InvoiceWindowRun r;
        DocumentEditorForm* window = threeLines(r);
        ASSERT_EQ(window->editor().lines().size(), 3u) << c.name;
        LinesModel* model = window->linesModel();
        const int last = model->columnCount() - 1;
        // An empty name stands for the last column, for the start as well as the expected end, so
        // the table holds good if columns are added.
        const auto columnOf = [&](const char* field) { return *field ? model->columnOf(field) : last; };
        QTableView* grid = window->grid();
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(model->index(c.row, columnOf(c.column)));
        pressKey(grid, c.key, c.modifiers);
        EXPECT_EQ(grid->currentIndex().row(), c.toRow) << c.name;
        EXPECT_EQ(grid->currentIndex().column(), columnOf(c.toColumn)) << c.name;
        EXPECT_EQ(window->editor().lines().size(), c.lines) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), grid) << c.name << ": no cell left open";
        r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
        window->close();
        QApplication::processEvents();
    }
}

TEST(SalesInvoiceWindow, gridKeysAppendALineAfterACompleteLastLine) {
    InvoiceWindowRun r;
    DocumentEditorForm* window = threeLines(r);
    // Completes the third line, which was empty, so that Right at its end has reason to append a
    // fourth. On an empty last line the same key stays in the line.
    typeCell(window, 2, "MALKODU", "E1");
    typeCell(window, 2, "MIKTAR", "1");
    LinesModel* model = window->linesModel();
    QTableView* grid = window->grid();
    grid->setCurrentIndex(model->index(2, model->columnCount() - 1));
    pressKey(grid, Qt::Key_Right);
    ASSERT_EQ(window->editor().lines().size(), 4u);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(grid->currentIndex().column(), model->columnOf("MALKODU"));
    // 30 from the first line, 0 from the one with quantity 0, 1 x 10 from the third and nothing
    // from the new one.
    EXPECT_EQ(footer(window, "Moneyedit1"), "40,00");

    // The pad's star typed into a cell finishes it and goes to the name of its line.
    const QModelIndex quantity = model->index(0, model->columnOf("MIKTAR"));
    grid->setCurrentIndex(quantity);
    // Opens the cell, so the star reaches the cell's own QLineEdit and not the grid, where the
    // table above tested it.
    grid->edit(quantity);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    // Selects the old 3 so that the 5 replaces it instead of being added to it.
    cell->selectAll();
    typeText(cell, "5");
    pressKey(cell, Qt::Key_Asterisk, Qt::KeypadModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), grid) << "the cell is closed";
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->currentIndex().column(), model->columnOf("MALADI"));
    // The 5 has to be taken over before the cursor moves to the name, otherwise the line would
    // still say 3.
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("MIKTAR"), 5);
    EXPECT_EQ(window->editor().lines()[0].text("MALADI"), "ELMA") << "no star typed into the name";
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}

// Text such as ABC counts as 0 when MySQL compares it with a number, and both cards hold barcode
// 0. A lookup going by that would put E1 or P1 into the line instead of asking.
TEST(SalesInvoiceWindow, textThatIsNoCodeAsksToAddACardEvenWhenCardsHaveNoBarcode) {
    InvoiceWindowRun r;
    localAccount(120);
    namedCard("E1", "ELMA", 10, 18);  // barcode 0, as cards without one are stored
    namedCard("P1", "PORTAKAL", 2.5, 8);
    QStringList opened;
    r.run.context.forms().registerForm(QStringLiteral("Tstokf"),
                                       [&opened](zitra::session::FormContext& ctx) -> QWidget* {
                                           opened << ctx.sirketBilgileri().StockCodeHandoff;
                                           return nullptr;
                                       });
    DocumentEditorForm* window = r.open();
    enterAccount(window, "120");
    r.run.prompter.expectQuestion(QString::fromUtf8("Stok Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                  Answer::Yes);
    typeCell(window, 0, "MALKODU", "ABC");
    EXPECT_TRUE(r.run.prompter.messageTexts().contains(QString::fromUtf8("Stok Kaydı Bulunamadı")));
    // One entry means the card window was opened once, with the typed code handed over unchanged.
    EXPECT_EQ(opened, QStringList{"ABC"});
    // Neither name nor price is filled in, so nothing was drawn from another card.
    EXPECT_TRUE(window->editor().lines()[0].isEmpty("MALADI"));
    EXPECT_TRUE(window->editor().lines()[0].isEmpty("FIYATI"));
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}

// Text typed past a header column's width is refused by the field, so the save never cuts it silently.
TEST(SalesInvoiceWindow, headerTextsTakeNoMoreThanTheirColumnsHold) {
    InvoiceWindowRun r;
    DocumentEditorForm* window = r.open();
    for (const char* column : {"ACIKLAMA", "SERI", "FIRMAADI"}) {
        SCOPED_TRACE(column);
        // The width is read from the database and not written down here, so the test follows the
        // column if it is widened.
        const int width = zitra::db::columnWidth(testDatabase(), QStringLiteral("stkfis"), column);
        ASSERT_GT(width, 0);
        // 64 characters more than fit. Two bytes each in UTF-8 tell a limit counted in characters
        // from one counted in bytes, which would stop at about half the text.
        const QString typed(width + 64, QChar(0x00E7));  // "ç", a character of two bytes
        auto* field = widget<QWidget>(window, column);
        QString shown;
        // The description is a QPlainTextEdit and not a QLineEdit, so the text is typed and read
        // back in two ways.
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->clear();
            typeText(edit, typed);
            shown = edit->text();
        } else {
            auto* memo = qobject_cast<QPlainTextEdit*>(field);
            ASSERT_NE(memo, nullptr);
            memo->clear();
            typeText(memo, typed);
            shown = memo->toPlainText();
        }
        // The description leaves room for the cancel's prefix.
        const bool description = QLatin1String(column) == QLatin1String("ACIKLAMA");
        // The lengths are compared before the texts, so a failure shows the two numbers as well as
        // two long rows of the same letter.
        EXPECT_EQ(shown.size(), typed.left(description ? width - cancelPrefix().size() : width).size());
        EXPECT_EQ(shown, typed.left(description ? width - cancelPrefix().size() : width));
    }
    r.run.prompter.expectQuestion(QStringLiteral("KAYDETMEK İSTERMİSİNİZ"), Answer::No);
    window->close();
}

TEST(SalesInvoiceWindow, theAccountCodeHasItsListButtonAndItsHintBesideIt) {
    InvoiceWindowRun r;
    localAccount(120);
    DocumentEditorForm* window = r.open();
    auto* code = widget<QLineEdit>(window, "FIRKOD");
    auto* button = widget<QPushButton>(window, "accountListButton");
    auto* hint = widget<QLabel>(window, "FIRKODHint");
    EXPECT_EQ(button->text(), "....");
    EXPECT_EQ(hint->text(), "[F11 ] Cari Listesi");
    EXPECT_TRUE(hint->isVisible());
    // On the code's line, right after it: the button, then the hint.
    const auto place = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    // Positions are converted to the window's coordinates, so they can be compared even if the
    // widgets sit in different containers.
    const QRect field = place(code);
    // Overlapping in height is enough to count as the same line; the tops need not match, since a
    // button and a label may differ in height from the field.
    for (QWidget* beside : {static_cast<QWidget*>(button), static_cast<QWidget*>(hint)}) {
        const QRect at = place(beside);
        EXPECT_TRUE(at.top() < field.bottom() && at.bottom() > field.top())
            << beside->objectName().toStdString();
    }
    // right() is the last pixel inside a QRect, so a left edge beyond it means no overlap. The
    // bound of 20 pixels keeps each neighbour close.
    EXPECT_GT(place(button).left(), field.right());
    EXPECT_LT(place(button).left() - field.right(), 20);
    EXPECT_GT(place(hint).left(), place(button).right());
    EXPECT_LT(place(hint).left() - place(button).right(), 20);

    r.run.pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 120.0}});
    // The click must have the effect of typing the code: the pick returns FIRKOD 120, and the
    // field and the name are both filled from it.
    button->click();
    EXPECT_EQ(code->text(), "120");
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), "PORTAKAL LTD");
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}

// The description takes its column's width less the cancel's prefix, so a cancel and its undo give back
// every character typed.
TEST(SalesInvoiceWindow, theDescriptionLeavesRoomForTheCancelsPrefix) {
    InvoiceWindowRun r;
    localAccount(120);
    DocumentEditorForm* window = r.open();
    enterAccount(window, "120");
    auto* memo = widget<QPlainTextEdit>(window, "ACIKLAMA");
    const int width =
        zitra::db::columnWidth(testDatabase(), QStringLiteral("stkfis"), QStringLiteral("ACIKLAMA"));
    QString typed;
    while (typed.size() < width) typed += QStringLiteral("PORTAKAL LİMON ");
    // The 15-character phrase is repeated until it reaches the width and is then cut to exactly
    // that, so the last cancelPrefix().size() characters must be refused. Its changing letters
    // would show a lost or shifted character.
    typed = typed.left(width);
    memo->setFocus();
    typeText(memo, typed);
    // Moves the focus away from the memo, so that the header is read after the field was left.
    focusOn(widget<QWidget>(window, "IRSNO"));
    const QString room = typed.left(width - cancelPrefix().size());
    EXPECT_EQ(memo->toPlainText().size(), room.size());
    EXPECT_EQ(memo->toPlainText().toStdString(), room.toStdString());
    EXPECT_EQ(window->editor().header().text("ACIKLAMA").toStdString(), room.toStdString());
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}

TEST(SalesInvoiceWindow, theDescriptionTakesSeveralLines) {
    InvoiceWindowRun r;
    localAccount(120);
    DocumentEditorForm* window = r.open();
    enterAccount(window, "120");
    auto* memo = widget<QPlainTextEdit>(window, "ACIKLAMA");
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    typeText(memo, QString::fromUtf8("KASA İADESİ"));
    // In the other header fields Return moves on to the next one; here it has to stay a character
    // of the text.
    pressKey(memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo) << "Enter starts a new line";
    typeText(memo, "PLAKA 33 ABC 12");
    focusOn(widget<QWidget>(window, "IRSNO"));
    EXPECT_EQ(window->editor().header().text("ACIKLAMA"), QString::fromUtf8("KASA İADESİ\nPLAKA 33 ABC 12"));
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();

    // A stored one shows every line again.
    testDatabase().exec(QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRMAADI, "
                                       "ACIKLAMA) VALUES (?, 20, 9, 90, 120, 'PORTAKAL LTD', ?)"),
                        {company(), QString::fromUtf8("BİRİNCİ\nİKİNCİ")});
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 9;
    request.FIRKOD = 120;
    window = r.open(request);
    EXPECT_EQ(widget<QPlainTextEdit>(window, "ACIKLAMA")->toPlainText(),
              QString::fromUtf8("BİRİNCİ\nİKİNCİ"));
    // Closing a stored invoice with no change asks nothing, so no answer is scripted.
    window->close();
}

// A scanner reads a barcode into the code cell and the clerk goes through the line with Enter; the line after
// the last one is then added to the grid as a row of its own. Into an invoice already long, every scanned
// line stands in its row as the scanner gave it, the grid shows each of them and the new empty row, and the
// footer adds them all.
TEST(SalesInvoiceWindow, barcodesScannedIntoALongInvoiceEachShowTheirRowAndTheFooterAddsThemAll) {
    InvoiceWindowRun r;
    localAccount(120);
    constexpr int kCards = 40;
    // 120 lines over 40 cards make three rounds, so each card is scanned three times and must give
    // three lines, not one with quantity 3.
    constexpr int kLines = 120;
    for (int n = 1; n <= kCards; ++n) {
        // Padded to three digits: 1 becomes S001 and 40 becomes S040.
        const QByteArray code = QStringLiteral("S%1").arg(n, 3, 10, QLatin1Char('0')).toLatin1();
        // The price equals n, so an amount in the grid tells which card its row holds. A 13-digit
        // barcode is far below 2^53, so the double keeps it exactly.
        namedCard(code.constData(), "ELMA", n, 8, 8690000000000.0 + n);
    }
    DocumentEditorForm* window = r.open();
    enterAccount(window, "120");
    LinesModel* model = window->linesModel();
    QTableView* grid = window->grid();
    double gross = 0;
    for (int row = 0; row < kLines; ++row) {
        // Goes round the cards: row 0 gives 1, row 39 gives 40 and row 40 gives 1 again.
        const int n = 1 + row % kCards;
        typeCell(window, row, "MALKODU", QString::number(8690000000000LL + n));
        // Enter walks through the line until a new one is appended. The bound of one press per
        // column ends the loop even if that does not happen, and the ASSERT below then reports it.
        for (int key = 0; key < model->columnCount() && int(window->editor().lines().size()) == row + 1;
             ++key)
            pressKey(grid, Qt::Key_Return);
        // Counts the filled lines plus the new empty one: after row 0 the editor holds 2.
        ASSERT_EQ(window->editor().lines().size(), std::size_t(row + 2)) << "Enter through line " << row;
        ASSERT_EQ(grid->currentIndex().row(), row + 1);
        gross += n;
    }

    const QStringList codes = zitra::testing::shownColumn(grid, model->columnOf("MALKODU"));
    const QStringList amounts = zitra::testing::shownColumn(grid, model->columnOf("TUTAR"));
    ASSERT_EQ(codes.size(), kLines + 1);
    ASSERT_EQ(amounts.size(), kLines + 1);
    for (int row = 0; row < kLines; ++row) {
        const int n = 1 + row % kCards;
        EXPECT_EQ(codes[row], QStringLiteral("S%1").arg(n, 3, 10, QLatin1Char('0'))) << "row " << row;
        EXPECT_EQ(amounts[row], QStringLiteral("%1,00").arg(n)) << "row " << row;
    }
    EXPECT_TRUE(codes.last().isEmpty());
    // 3 x (1 + ... + 40) = 2.460, its VAT at 8 % 196,80.
    ASSERT_EQ(gross, 2460);
    EXPECT_EQ(footer(window, "Moneyedit1"), "2.460,00");
    EXPECT_EQ(footer(window, "Moneyedit4"), "196,80");
    EXPECT_EQ(footer(window, "Moneyedit5"), "2.656,80");

    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}
