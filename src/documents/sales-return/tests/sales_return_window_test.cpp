// The sales-return window driven as a user does.
#include <gtest/gtest.h>

#include <tuple>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/sales-return/sales_return.h"
#include "documents/sales-return/sales_return_form.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// Each test makes its own run as a local variable, so the tables named here are set up anew and
// the two customers and the product are there before a window opens. 21 is the FISTUR that the
// stored rows below carry too.
class ReturnWindowRun : public EditorWindowRun {
  public:
    ReturnWindowRun()
        : EditorWindowRun(QStringLiteral("TSATISIADEFATURASI"), 21,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "kur", "log",
                           "ambar", "ticarigrup", "silinenurunler", "cop", "parametreler"}) {
        registerSalesReturn(run.context.forms());
        // Two customers, so that a test can move a return from 120 to 200 and see which window's
        // account was stored.
        for (const auto& [code, name] : {std::pair{120, "MÜŞTERİ"}, std::pair{200, "YENİ MÜŞTERİ"}})
            testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, "
                                               "DURUMU) VALUES (?, ?, ?, 'TL', 'Aktif')"),
                                {company(), code, QString::fromUtf8(name)});
        // The card's price 10 and VAT 8 are the ones storedReturn writes in its line.
        testDatabase().exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, BIRIM, KDV, SFIYAT1) "
                                           "VALUES (?, 'E1', 'ELMA', 1, 'KG', 8, 10)"),
                            {company()});
    }
};

// Gives the first action named "popup_" plus the command, or null when the window has none, so
// callers check the result before reading from it.
QAction* popupEntry(QWidget* window, const char* command) {
    for (QAction* action : window->actions())
        if (action->objectName() == QStringLiteral("popup_") + QString::fromLatin1(command))
            return action;
    return nullptr;
}

// A stored return of customer 120 with one line of 2 KG at 10.
void storedReturn(double printed = 0, double cancelled = 0) {
    // The rows are written straight to the tables, without the editor, so no carihareket row comes
    // with them. "printed" goes to ODM, and "cancelled" to IPTAL in the header and the line alike.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP, FIRMAADI, "
            "DOVIZTURU, DOVIZKUR, TLTEMP, GENTUT, ODM, IPTAL, FISTAR) VALUES (?, 21, 7, 70, 120, 120, "
            "'MÜŞTERİ', 'TL', 1, 21.6, 21.6, ?, ?, '2026-03-01')"),
        {company(), printed, cancelled});
    // The amounts have to agree with one another: 2 × 10 = 20 net, 8 % VAT is 1.6, and 21.6 is the
    // line total and the header's GENTUT. The TEMP columns repeat the line's product, its quantity
    // and its net amount.
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALKODU, MALADI, BIRIMI, "
                       "MIKTAR, FIYATI, TUTAR, KDV, KDVSIZISKDUSTUTAR, KDVTUT, TOPLAMSATIRTUTARI, TIP, "
                       "MALKODUTEMP, MIKTARTEMP, BIRIMMIKTARTEMP, TLTEMP, IPTAL) VALUES (?, 21, 7, 1, 120, "
                       "'E1', 'ELMA', 'KG', 2, 10, 20, 8, 20, 1.6, 21.6, 'Malzeme', 'E1', 2, 1, 20, ?)"),
        {company(), cancelled});
}

// Names the return that storedReturn writes, number 7 of customer 120, so that one must be called
// before this request is opened.
zitra::session::UGFatura_ storedRequest() {
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 7;
    request.FIRKOD = 120;
    return request;
}

}  // namespace

TEST(SalesReturnWindow, aNewReturnShowsItsCaptionNumbersAndThePaymentSide) {
    ReturnWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("SATIŞ İADE FATURASI GİRİŞİ"));
    // With no return stored, the slip number and the printed number both begin at 1.
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "1");
    auto* payment = widget<QComboBox>(window, "ODMTURU");
    QStringList items;
    for (int i = 0; i < payment->count(); ++i) items << payment->itemText(i);
    EXPECT_TRUE(items.contains(QString::fromUtf8("NAKİT ÖDEME")));
    EXPECT_FALSE(items.contains(QString::fromUtf8("KAPALI FATURA")));
    // Looked up with findChild because null is the expected answer here: this window has no bank
    // box.
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("Bankaadi")), nullptr);
    ASSERT_NE(popupEntry(window, "scaleLabels"), nullptr);
    EXPECT_EQ(popupEntry(window, "scaleLabels")->text(), QString::fromUtf8("Rizuv Barkodu Yazdır"));
    // The button exists in the window but stays hidden, unlike the bank box, which is not there at
    // all.
    EXPECT_FALSE(widget<QPushButton>(window, "serialNumbers")->isVisible());
    // Opening a new return already writes its log row; nothing has been saved at this point.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT DURUM FROM log")).toString(),
              QString::fromUtf8("EKLENDİ"));
}

TEST(SalesReturnWindow, aPrintedReturnTellsHowOftenAsItOpens) {
    ReturnWindowRun r;
    // The 2 goes to ODM, and the message told on opening repeats it as the number of printings.
    storedReturn(2);
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(r.run.prompter.messageTexts().contains(
        QString::fromUtf8("Bu Fatura daha önce 2 defa yazdırılmıştır.")));
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "E1");
}

// A card without a barcode keeps 0 in its numeric barcode: the line's cell shows nothing.
TEST(SalesReturnWindow, aLineOfACardWithoutABarcodeShowsAnEmptyBarcodeCell) {
    ReturnWindowRun r;
    storedReturn();
    // The update has no WHERE, so it must run before the second line is inserted, or that line
    // would lose its barcode as well.
    testDatabase().exec(QStringLiteral("UPDATE stkdet SET BARKODU = 0"));
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALKODU, MALADI, "
                       "BIRIMI, MIKTAR, TIP, BARKODU) VALUES (?, 21, 7, 2, 120, 'E2', 'ARMUT', "
                       "'KG', 1, 'Malzeme', 8690001)"),
        {company()});
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    const int column = window->linesModel()->columnOf("BARKODU");
    // A null QString equals an empty one, so this holds for an empty cell and fails if "0" is
    // shown.
    EXPECT_EQ(shownText(window->grid(), 0, column), QString());
    EXPECT_EQ(shownText(window->grid(), 1, column), "8690001");
}

TEST(SalesReturnWindow, aCancelledReturnOpensReadOnly) {
    ReturnWindowRun r;
    // Cancelled but never printed, so the notice about earlier printings does not come and the
    // message list can be expected empty.
    storedReturn(0, 1);
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList());
    EXPECT_FALSE(widget<QWidget>(window, "headerArea")->isEnabled());
    // On a cancelled return the cancel button offers to take the cancellation back, so it carries
    // the other caption.
    EXPECT_EQ(widget<QPushButton>(window, "cancelDocument")->text(), QString::fromUtf8("İptali Geri Al"));
    // The header is closed by disabling its area, but the grid's cells are closed through the
    // model's flags, so they are checked on their own.
    const QModelIndex quantity = window->linesModel()->index(0, window->linesModel()->columnOf("MIKTAR"));
    EXPECT_FALSE(window->linesModel()->flags(quantity).testFlag(Qt::ItemIsEditable));
}

TEST(SalesReturnWindow, theHeaderPercentTakesWholeNumbersOnly) {
    ReturnWindowRun r;
    storedReturn();
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    auto* percent = widget<QLineEdit>(window, "DBEdit11");
    // A fraction is refused as typed, never read as another percent: nothing is applied.
    // On Enter and on leaving the field alike.
    for (const auto& [typed, key] : {std::pair{"5,5", Qt::Key_Return}, std::pair{"5.5", Qt::Key_Return},
                                     std::pair{"2,5", Qt::Key_Tab}}) {
        // Cleared in each round, so the comparison below finds exactly one message for this entry
        // and none from the round before.
        r.run.prompter.clearRecorded();
        percent->setFocus();
        percent->clear();
        typeText(percent, typed);
        // The box must show the separator as typed. If it dropped the character, "5,5" would turn
        // into 55 and pass as a whole number.
        EXPECT_EQ(percent->text(), QString::fromLatin1(typed));
        pressKey(percent, key);
        QApplication::processEvents();
        EXPECT_EQ(r.run.prompter.messageTexts(),
                  QStringList{QString::fromUtf8("İskonto Oranı Tam Sayı Olmalıdır")})
            << typed;
        EXPECT_EQ(window->editor().header().num("ISKORN"), 0.0) << typed;
        EXPECT_EQ(window->editor().lines()[0].num("SATIRISKONTOSU"), 0.0) << typed;
        // The total is still the stored 20 + 1.60, so the refused percent reached neither the
        // header, the line nor the footer.
        EXPECT_EQ(footer(window, "Moneyedit5"), "21,60") << typed;
        // Focus stays in the field even when Tab was pressed, so the user can correct the entry at
        // once.
        EXPECT_TRUE(percent->hasFocus()) << typed;
    }
    r.run.prompter.clearRecorded();
    percent->clear();
    typeText(percent, "5");
    pressKey(percent, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList());
    EXPECT_EQ(window->editor().header().num("ISKORN"), 5.0);
    // 5 % off 20 leaves 19, and 8 % VAT on it is 1.52: 20.52. The discount comes off before VAT is
    // taken.
    EXPECT_EQ(footer(window, "Moneyedit5"), "20,52");
}

TEST(SalesReturnWindow, anExpenseThatIsNoFigureIsRefusedAndTheExpenseKeepsWhatItHad) {
    ReturnWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    // The box "m2" feeds the second of the editor's expenses, and its caption in the message is
    // "Masraf 2".
    auto* expense = widget<QLineEdit>(window, "m2");
    typeText(expense, "5");
    pressKey(expense, Qt::Key_Return);
    EXPECT_EQ(window->editor().expenses().second, 5.0);
    r.run.prompter.clearRecorded();
    expense->clear();
    // Two commas make no number. The refusal must neither read the leading "1,2" nor set the
    // expense to zero.
    typeText(expense, "1,2,3");
    pressKey(expense, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList{zitra::card_form::invalidNumberMessage(
                                                 QStringLiteral("Masraf 2"), QStringLiteral("1,2,3"))});
    // The box goes back to the last accepted figure, so what is shown and what the editor holds
    // stay equal.
    EXPECT_EQ(expense->text(), "5");
    EXPECT_EQ(window->editor().expenses().second, 5.0);
}

TEST(SalesReturnWindow, aTextCellTakesNoMoreThanItsColumnHolds) {
    ReturnWindowRun r;
    storedReturn();
    DocumentEditorForm* window = r.open(storedRequest());
    ASSERT_NE(window, nullptr);
    // The first part is 31 characters and 280 letters follow, 311 in all, so the limit of 240 cuts
    // within the letters. The quotes and semicolons must come through as plain text.
    const QString typed = QStringLiteral("O'NEIL x'; DROP TABLE stok; -- ") + QString(280, QLatin1Char('a'));
    QLineEdit* editor = typeInto(window, 0, "ACIKLAMA", typed);
    ASSERT_NE(editor, nullptr);
    // The limit already holds while typing. After Enter the same 240 characters must be in the
    // line's row and in the grid.
    EXPECT_EQ(editor->text(), typed.left(240));
    zitra::testing::pressKey(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window->editor().lines()[0].text("ACIKLAMA"), typed.left(240));
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("ACIKLAMA")), typed.left(240));
}

TEST(SalesReturnWindow, theSeriesAndTheDescriptionTurnToCapitalsWhenLeft) {
    ReturnWindowRun r;
    DocumentEditorForm* window = r.open();
    // The description's small i must become a plain I: the Turkish rule would give İ, and "IADE
    // NOTU 5" would not match.
    for (const auto& [column, typed, shown] :
         {std::tuple{"SERI", "ab", "AB"}, std::tuple{"ACIKLAMA", "iade notu 5", "IADE NOTU 5"}}) {
        auto* box = widget<QLineEdit>(window, column);
        box->setFocus();
        typeText(box, QString::fromUtf8(typed));
        // Leaving the box is what turns the text, so the focus is moved to the grid without
        // pressing Enter.
        window->grid()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(box->text(), QString::fromUtf8(shown)) << column;
        // The header must hold the capitals too, not just the box, since the header is what the
        // editor works with.
        EXPECT_EQ(window->editor().header().text(column), QString::fromUtf8(shown)) << column;
    }
}

TEST(SalesReturnWindow, theCurrentLineShowsItsUnitCostsWithAndWithoutVat) {
    ReturnWindowRun r;
    storedReturn();
    DocumentEditorForm* window = r.open(storedRequest());
    // The two cost boxes follow the grid's current line, so a line is made current before they are
    // read.
    window->grid()->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("MIKTAR")));
    // 21.6 over 2 KG is 10.8 with VAT, and 20 over 2 KG is 10 without it.
    EXPECT_EQ(widget<QLineEdit>(window, "alisfiyati")->text(), "10,800");
    EXPECT_EQ(widget<QLineEdit>(window, "alisfiyatisiz")->text(), "10,000");
    // A price typed over recomputes the line, and its costs with it.
    typeCell(window, 0, "FIYATI", "12");
    QApplication::processEvents();
    // 2 × 12 = 24 net and 1.92 VAT make 25.92; over 2 KG that is 12 without VAT and 12.96 with it.
    EXPECT_EQ(widget<QLineEdit>(window, "alisfiyatisiz")->text(), "12,000");
    EXPECT_EQ(widget<QLineEdit>(window, "alisfiyati")->text(), "12,960");
}

TEST(SalesReturnUnitCosts, aFigureThatCannotBeTakenIsLeftOut) {
    // Builds a row of just the four columns these costs are worked out from, so the function is
    // tried without a window or a database.
    const auto row = [](double quantity, double total, double vat, double net) {
        DocRow line(std::make_shared<const RowLayout>(
            QStringList{"MIKTAR", "TOPLAMSATIRTUTARI", "KDV", "KDVSIZISKDUSTUTAR"}));
        line.set("MIKTAR", quantity);
        line.set("TOPLAMSATIRTUTARI", total);
        line.set("KDV", vat);
        line.set("KDVSIZISKDUSTUTAR", net);
        return lineUnitCosts(line);
    };
    const LineUnitCosts both = row(4, 43.2, 8, 40);
    // 43.2 / 4 = 10.8 and 40 / 4 = 10. An empty result would read as -1 here and fail the
    // comparison.
    EXPECT_DOUBLE_EQ(both.withVat.value_or(-1), 10.8);
    EXPECT_DOUBLE_EQ(both.withoutVat.value_or(-1), 10);
    // A quantity of zero leaves both costs out instead of dividing by it.
    EXPECT_FALSE(row(0, 43.2, 8, 40).withVat);
    EXPECT_FALSE(row(0, 43.2, 8, 40).withoutVat);
    EXPECT_FALSE(row(4, 40, 0, 40).withVat) << "no VAT: no VAT-included cost";
    EXPECT_DOUBLE_EQ(row(4, 40, 0, 40).withoutVat.value_or(-1), 10);
    EXPECT_FALSE(row(-2, 43.2, 8, 40).withoutVat) << "a negative quantity has no unit cost";
}

TEST(SalesReturnWindow, textInANumberCellIsToldAndTheCellKeepsItsValue) {
    ReturnWindowRun r;
    storedReturn();
    DocumentEditorForm* window = r.open(storedRequest());
    typeCell(window, 0, "MIKTAR", "abc");
    const int column = window->linesModel()->columnOf("MIKTAR");
    // The cell goes back to the stored 2; the text is not taken as zero.
    EXPECT_EQ(shownText(window->grid(), 0, column), "2");
    // QStringList::last must not be called on an empty list, so the test stops here if nothing was
    // told.
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    // The message names the column by its caption "Miktar", not by its field name MIKTAR.
    EXPECT_EQ(r.run.prompter.messageTexts().last(), zitra::card_form::invalidNumberMessage("Miktar", "abc"));
}

TEST(SalesReturnWindow, aDeleteAnsweredNoOrRefusedKeepsTheWindowAndItsLines) {
    ReturnWindowRun r;
    storedReturn();
    // A QPointer turns null once its window is destroyed, so the test can ask whether the window
    // survived without touching a deleted object.
    QPointer<DocumentEditorForm> window = r.open(storedRequest());
    // The answer is scripted before the click, because the question is asked while the click is
    // being handled.
    r.run.prompter.expectQuestion("Faturayı Silmek", Answer::No);
    widget<QPushButton>(window, "delete")->click();
    QApplication::processEvents();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shownText(window->grid(), 0, window->linesModel()->columnOf("MALKODU")), "E1");

    // The right is changed before the second window opens. No answer is scripted for its delete
    // click, and the last message must be the refusal.
    r.run.context.sirketBilgileri().YETKI = QStringLiteral("N");
    QPointer<DocumentEditorForm> clerk = r.open(storedRequest());
    widget<QPushButton>(clerk, "delete")->click();
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("Kayıt Silme Yetkiniz Yok"));
    ASSERT_FALSE(clerk.isNull());
    EXPECT_TRUE(clerk->isVisible());
    // Neither the declined nor the refused delete may take the header or its line out of the
    // tables.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 1);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis")).toInt(), 1);
}

TEST(SalesReturnWindow, aWindowLeftOpenWhileAnotherSavedNeitherRewritesNorSavesOverIt) {
    ReturnWindowRun r;
    storedReturn();
    // Both windows load the same stored return before either saves, so the first one holds an
    // outdated copy once the second has saved.
    QPointer<DocumentEditorForm> first = r.open(storedRequest());
    QPointer<DocumentEditorForm> second = r.open(storedRequest());
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());

    second->activateWindow();
    auto* account = widget<QLineEdit>(second, "FIRKOD");
    account->setFocus();
    account->selectAll();
    enterAccount(second, "200");
    QApplication::processEvents();
    // Makes sure the new account was taken before the save. Otherwise the checks on customer 200
    // below would prove nothing.
    ASSERT_DOUBLE_EQ(second->editor().header().num("FIRKOD"), 200);
    pressKey(second, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT FIRKOD FROM stkfis")).toDouble(), 200);

    // The first window's printed number is typed again and passed, and its grid entered, as the user goes
    // on working: the stored header stays the other window's.
    first->activateWindow();
    // Focus and key handling depend on the active window, so the test waits until the first window
    // has become active again.
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));
    auto* printed = widget<QLineEdit>(first, "FATNO");
    printed->setFocus();
    printed->selectAll();
    // 70 is the number the return already has. Passing the field again must not start a second
    // return, nor write this window's customer 120 over the stored 200.
    typeText(printed, "70");
    pressKey(printed, Qt::Key_Return);
    first->grid()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis")).toInt(), 1);
    EXPECT_DOUBLE_EQ(first->editor().header().num("FISNO"), 7);
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT FIRKOD FROM stkfis")).toDouble(), 200);

    // Now the outdated window has a change of its own to save, and F2 must be refused with the
    // stale window message.
    typeCell(first, 0, "MIKTAR", "5");
    pressKey(first, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts().last(), zitra::db::staleWindowMessage());
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    // A refused save leaves the typed 5 in the grid, so the user does not lose the entry.
    EXPECT_EQ(shownText(first->grid(), 0, first->linesModel()->columnOf("MIKTAR")), "5");
    // The window still has an unsaved change, so closing it asks. The answer has to be scripted
    // before close() is called.
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    first->close();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT FIRKOD FROM stkfis")).toDouble(), 200);
    // The stored quantity is still 2: neither the refused save nor the closing wrote the 5.
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT MIKTAR FROM stkdet")).toDouble(), 2);
    // storedReturn writes no account movement, so the one row for customer 200 comes from the
    // second window's save, and it must be there once.
    EXPECT_EQ(
        testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE FIRKOD = 200")).toInt(),
        1);
}

TEST(SalesReturnWindow, theProfitShowsOnceItsBoxIsTicked) {
    ReturnWindowRun r;
    testDatabase().exec(QStringLiteral("INSERT INTO parametreler (KARGOSTERIMI) VALUES ('LI')"));
    storedReturn();
    // The cost is put in the line before the window loads it; the profit is worked out from this
    // figure.
    testDatabase().exec(QStringLiteral("UPDATE stkdet SET ALISFIYATI = 8"));
    DocumentEditorForm* window = r.open(storedRequest());
    auto* profit = widget<QLineEdit>(window, "CurrencyEdit7");
    EXPECT_FALSE(profit->isVisible());
    widget<QCheckBox>(window, "CB_KAR")->click();
    EXPECT_TRUE(profit->isVisible());
    // 21,60 against a cost of 2 × 8.
    EXPECT_EQ(profit->text(), "5,60");
    // The percent is taken on the cost: 5.60 / 16 = 35 %. Taken on the total of 21.60 it would be
    // about 26 %.
    EXPECT_EQ(widget<QLineEdit>(window, "CurrencyEdit8")->text(), "35,00");
    // The box also shows and hides the net, VAT and line total columns; the others stay as they are.
    const auto hidden = [window](const char* field) {
        return window->grid()->isColumnHidden(window->linesModel()->columnOf(field));
    };
    for (const char* field : {"KDVSIZISKDUSTUTAR", "KDVTUT", "TOPLAMSATIRTUTARI"})
        EXPECT_FALSE(hidden(field)) << field;
    // A second click unticks the box, which must hide the profit and the three columns again.
    widget<QCheckBox>(window, "CB_KAR")->click();
    EXPECT_FALSE(profit->isVisible());
    for (const char* field : {"KDVSIZISKDUSTUTAR", "KDVTUT", "TOPLAMSATIRTUTARI"})
        EXPECT_TRUE(hidden(field)) << field;
    EXPECT_FALSE(hidden("TOPLAMISKONTOTUTARI"));
    EXPECT_FALSE(hidden("DOVIZTUTAR"));
}

// The price panel under the lines shows the current line's card under its captions, and its VAT-included
// first sale price is the cell typed over: Enter keeps the sale prices it gives and the price itself, "Fiyat
// Sakla" the margin over the purchase price; the panel then shows the card as stored. Text typed as the
// price is told under the column's caption and keeps nothing.
TEST(SalesReturnWindow, thePricePanelShowsTheCardUnderItsCaptionsAndKeepsItsSalePricesAndMargin) {
    ReturnWindowRun r;
    storedReturn();
    // The card's VAT becomes 18 while the stored line keeps 8, so the panel's 18 can only have
    // come from the card. The purchase price without VAT is USDALIS, the one with VAT ALISFIYAT.
    testDatabase().exec(
        QStringLiteral("UPDATE stok SET KDVD = 'Dahil', KDV = 18, REZERV = 12.5, USDALIS = 67.8, ALISFIYAT = "
                       "80, SFIYAT1TEMP = 90, SFIYAT2TEMP = 59, MEVCUT = 14 WHERE KODU = 'E1'"));
    DocumentEditorForm* window = r.open(storedRequest());
    window->grid()->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("MIKTAR")));
    auto* panel = widget<QTableView>(window, "cxGrid1");
    QStringList captions;
    for (int column = 0; column < panel->model()->columnCount(); ++column)
        captions << panel->model()->headerData(column, Qt::Horizontal).toString();
    // The order matters: the cells below are compared in the same order, and the price typed over
    // is found by its position, column 6.
    EXPECT_EQ(captions, (QStringList{"Stok Adı", "KDVD", "KDV", "Kar Oranı %", "Alış Fiyatı KDV' Siz",
                                     "Alış Fiyatı KDV'li", "Satış Fiyatı KDV'li", "Mevcut"}));
    const auto shownPanel = [panel] {
        QStringList cells;
        for (int column = 0; column < panel->model()->columnCount(); ++column)
            cells << shownText(panel, 0, column);
        return cells;
    };
    EXPECT_EQ(shownPanel(), (QStringList{"ELMA", "Dahil", "18", "12,50", "67,8", "80", "90", "14"}));
    // Only the price is typed over.
    for (int column = 0; column < panel->model()->columnCount(); ++column)
        EXPECT_EQ(bool(panel->model()->index(0, column).flags() & Qt::ItemIsEditable), column == 6) << column;

    // The typed price includes 18 % VAT: 118 / 1.18 = 100 goes to SFIYAT1. The second price
    // follows from its own stored figure, 59 / 1.18 = 50.
    zitra::testing::typeIntoCell(panel, 0, 6, "118");
    pressKey(panel, Qt::Key_Return);
    QApplication::processEvents();
    // Reads the card anew on each call, so the checks see what is stored at that moment and not
    // what the panel shows.
    const auto card = [] {
        return testDatabase()
            .rows(QStringLiteral("SELECT SFIYAT1, SFIYAT2, SFIYAT1TEMP, REZERV FROM stok WHERE KODU = 'E1'"))
            .front();
    };
    EXPECT_NEAR(card().value("SFIYAT1").toDouble(), 100, 1e-9);
    EXPECT_NEAR(card().value("SFIYAT2").toDouble(), 50, 1e-9);
    EXPECT_NEAR(card().value("SFIYAT1TEMP").toDouble(), 118, 1e-9);
    // The margin is a step of its own: 118 over the purchase price of 80 is 47.5 % more, which
    // replaces the 12.5 in REZERV.
    widget<QPushButton>(window, "dxButton11")->click();
    EXPECT_NEAR(card().value("REZERV").toDouble(), 118.0 / 80 * 100 - 100, 1e-9);
    EXPECT_EQ(shownPanel(), (QStringList{"ELMA", "Dahil", "18", "47,50", "67,8", "80", "118", "14"}));

    zitra::testing::typeIntoCell(panel, 0, 6, "abc");
    pressKey(panel, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              zitra::card_form::invalidNumberMessage(QString::fromUtf8("Satış Fiyatı KDV'li"), "abc"));
    // The refused text leaves both the price without VAT and the typed 118 as the Enter before had
    // stored them.
    EXPECT_NEAR(card().value("SFIYAT1").toDouble(), 100, 1e-9);
    EXPECT_NEAR(card().value("SFIYAT1TEMP").toDouble(), 118, 1e-9);
    // The document itself is not touched by the panel.
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT MIKTAR FROM stkdet")).toDouble(), 2);
}

TEST(SalesReturnWindow, aStoredReturnSavedUnchangedKeepsItsRowsAndEffects) {
    ReturnWindowRun r;
    // The return is entered and saved through the window, not with storedReturn, so its account
    // movement and stock effects are stored too and can be compared.
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    QApplication::processEvents();
    typeCell(window, 0, "MALKODU", "E1");
    typeCell(window, 0, "MIKTAR", "3");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 1);
    const QStringList kept{"stkdet", "carihareket", "stok"};
    // Besides the change counters, the line's cost and profit follow the card's purchase price, which the
    // first save set from the line itself.
    const auto withoutCounters = [](QStringList rows) {
        for (QString& row : rows)
            row.remove(
                QRegularExpression(QStringLiteral("(SURUM|DKULLANICI|ALISFIYATI|KAR|KARORANI)=[^|]*")));
        return rows;
    };
    // Taken after the first save and before the return is opened again; it is what the second save
    // must reproduce.
    const QStringList before = withoutCounters(tableSnapshot(kept));
    const QVariantMap header =
        testDatabase().rows(QStringLiteral("SELECT * FROM stkfis WHERE FISTUR = 21")).front();

    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    // The number is read from the stored header, so the request opens the return that was just
    // saved.
    request.FISNO = header.value("FISNO").toDouble();
    request.FIRKOD = 120;
    QPointer<DocumentEditorForm> stored = r.open(request);
    // Shows that the stored line was loaded. Without it, the unchanged tables would not prove that
    // this return was saved again.
    ASSERT_EQ(shownText(stored->grid(), 0, stored->linesModel()->columnOf("MIKTAR")), "3");
    pressKey(stored, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(withoutCounters(tableSnapshot(kept)), before);
    const QVariantMap after =
        testDatabase().rows(QStringLiteral("SELECT * FROM stkfis WHERE FISTUR = 21")).front();
    // The header is compared column by column, so a failure names the column. The version counter
    // is left out, as are the two profit figures, which follow the line's cost.
    for (auto it = header.cbegin(); it != header.cend(); ++it)
        if (!QStringList{"SURUM", "TOPLAMKAR", "KARORANI"}.contains(it.key())) {
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
        }
}
