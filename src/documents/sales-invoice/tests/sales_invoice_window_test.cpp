#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "session/form_registry.h"
#include "shell/exchange_rates.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

struct InvoiceRun {
    zitra::testing::TestContext run;
    InvoiceRun() {
        zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "kur"});
        run.context.setDatabase(&testDatabase());
        auto& login = run.context.sirketBilgileri();
        login.SIRKOD = company();
        login.UserCode = QStringLiteral("1");
        login.UserName = QStringLiteral("Yönetici");
        login.YETKI = QStringLiteral("A");
        login.PARA = QStringLiteral("TL");
        login.WorkDate = QStringLiteral("10.03.2026");
        registerSalesInvoice(run.context.forms());
    }
    DocumentEditorForm* open(zitra::session::UGFatura_ request = {}) {
        request.FISTUR = 20;
        auto* window = dynamic_cast<DocumentEditorForm*>(
            run.context.forms().open(QStringLiteral("Tsatisfaturasi"), request));
        if (window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }
};

int stkfisRows() {
    return testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 20")).toInt();
}

void card(const char* code, const char* name, double price, double vat, double barcode = 0) {
    static int sira = 1000;
    testDatabase().exec(
        QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, SFIYAT1, KDV, BIRIM, BARKODU) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'KG', ?)"),
        {company(), code, QString::fromUtf8(name), ++sira, price, vat, barcode});
}

// Types into a grid cell as a user does: the cell's editor opens, the text goes in, Enter finishes it.
void typeCell(DocumentEditorForm* window, int row, const char* field, const QString& text) {
    QTableView* grid = window->grid();
    const QModelIndex index = window->linesModel()->index(row, window->linesModel()->columnOf(field));
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << field;
    editor->selectAll();
    typeText(editor, text);
    pressKey(editor, Qt::Key_Return);
    QApplication::processEvents();  // the grid commits a finished cell once the key has been handled
}

QString footer(QWidget* window, const char* name) {
    return widget<QLineEdit>(window, name)->text();
}

}  // namespace

TEST(SalesInvoiceWindow, aNewInvoiceHoldsItsNumberUntilItCloses) {
    InvoiceRun r;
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

TEST(SalesInvoiceWindow, theGridRefusesLinesBeforeTheAccount) {
    InvoiceRun r;
    DocumentEditorForm* window = r.open();
    window->grid()->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(r.run.prompter.messageTexts().last().startsWith(QString::fromUtf8("Cari Hesap Kodu Boş")));
    EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>(window, "FIRKOD"));
    window->close();
}

TEST(SalesInvoiceWindow, aCustomerAndThreeLinesShowTheirTotals) {
    InvoiceRun r;
    testDatabase().exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS, ISKONTO, "
                       "RISKLIMITI) VALUES (?, 120, 'PORTAKAL LTD', 'TL', 1, 0, 1000)"),
        {company()});
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BORC, ALACAK) VALUES (?, 120, 0, 250)"),
        {company()});
    card("E1", "ELMA", 10, 18);
    card("P1", "PORTAKAL", 2.5, 8, 8690001);
    card("L1", "LİMON", 4, 1);
    DocumentEditorForm* window = r.open();
    typeText(widget<QLineEdit>(window, "FIRKOD"), "120");
    pressKey(widget<QLineEdit>(window, "FIRKOD"), Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), "PORTAKAL LTD");
    EXPECT_EQ(footer(window, "CariBakiyesi"), "250,00");
    EXPECT_EQ(widget<QLabel>(window, "sideMark")->text(), "A");
    EXPECT_TRUE(widget<QLabel>(window, "riskWarning")->text().isEmpty());

    typeCell(window, 0, "MALKODU", "E1");
    typeCell(window, 0, "MIKTAR", "3");
    typeCell(window, 0, "TUTAR", "30");  // Enter on the amount appends the next line
    ASSERT_EQ(window->editor().lines().size(), 2u);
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
    EXPECT_EQ(stkfisRows(), 0);
}

TEST(SalesInvoiceWindow, aStoredInvoiceOpensThroughTheRegistry) {
    InvoiceRun r;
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
    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 7;
    request.FIRKOD = 120;
    DocumentEditorForm* window = r.open(request);
    EXPECT_EQ(widget<QLineEdit>(window, "FISNO")->text(), "7");
    EXPECT_TRUE(widget<QLineEdit>(window, "FISNO")->isReadOnly());
    EXPECT_EQ(widget<QLineEdit>(window, "FATNO")->text(), "70");
    EXPECT_EQ(window->linesModel()->rowCount(), 1);
    EXPECT_EQ(footer(window, "Moneyedit5"), "23,60");
    // Revert after a change brings the stored line back in the window.
    typeCell(window, 0, "MIKTAR", "5");
    EXPECT_EQ(footer(window, "Moneyedit1"), "50,00");
    r.run.prompter.expectQuestion(QString::fromUtf8("Vazgeçmek"), Answer::Yes);
    pressKey(window, Qt::Key_F10);
    EXPECT_EQ(footer(window, "Moneyedit1"), "20,00");
    // The close asks once; without a save the answer No closes and the stored row stays.
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(stkfisRows(), 1);
}

TEST(SalesInvoiceWindow, theStockListBasketFillsLinesAndTheUnitListRepricesOne) {
    InvoiceRun r;
    testDatabase().exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS) VALUES "
                       "(?, 130, 'LİMON AŞ', 'TL', 2)"),
        {company()});
    card("E1", "ELMA", 10, 18);
    card("P1", "PORTAKAL", 2.5, 8);
    card("L1", "LİMON", 4, 1);
    testDatabase().exec(QStringLiteral("UPDATE stok SET SFIYAT2 = SFIYAT1 * 2 WHERE SIRKOD = ?"),
                        {company()});
    DocumentEditorForm* window = r.open();
    typeText(widget<QLineEdit>(window, "FIRKOD"), "130");
    pressKey(widget<QLineEdit>(window, "FIRKOD"), Qt::Key_Return);
    const auto basketRow = [](const char* code, const char* name) {
        return QVariantMap{
            {"KODU", code}, {"ADI", QString::fromUtf8(name)}, {"BIRIM", "KG"}, {"SFIYAT1", 1.0}};
    };
    r.run.pickers.expectPick(
        "Tstoklist", QVariantMap{{"KODU", "L1"},
                                 {"Rx", QVariantList{basketRow("E1", "ELMA"), basketRow("P1", "PORTAKAL"),
                                                     basketRow("L1", "LİMON")}}});
    QTableView* grid = window->grid();
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("MALKODU")));
    pressKey(grid, Qt::Key_F11);
    ASSERT_EQ(window->editor().lines().size(), 4u);
    EXPECT_TRUE(window->editor().lines()[3].isEmpty("MALKODU"));
    // Priced for the customer's level 2, not with the list's price.
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("FIYATI"), 20);
    EXPECT_DOUBLE_EQ(window->editor().lines()[1].num("FIYATI"), 5);
    EXPECT_EQ(footer(window, "Moneyedit1"), "33,00");

    r.run.pickers.expectPick("Tbirimlistesi", QVariantMap{{"BIRIMI", "KOLİ"},
                                                          {"BIRIMMIKTAR", 12.0},
                                                          {"SFIYAT1", 10.0},
                                                          {"SFIYAT2", 20.0},
                                                          {"SFIYAT3", 30.0}});
    grid->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("BIRIMI")));
    pressKey(grid, Qt::Key_F5);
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
    std::optional<double> rateFor(const QDate& date, const QString& currency) override {
        zitra::shell::ExchangeRates rates(testDatabase(), company(), "TL", ctx_.prompter(), [] {});
        return rates.rate(date, currency);
    }
};

}  // namespace

TEST(SalesInvoiceWindow, aForeignCurrencyWithoutARateIsRefusedOnceAndTheGridStaysShut) {
    InvoiceRun r;
    testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI) VALUES "
                                       "(?, 140, 'EXPORT LTD', 'USD')"),
                        {company()});
    auto editor = std::make_unique<DocumentEditor>(
        testDatabase(), salesInvoiceProfile(),
        EditorLogin{company(), "1", "TL", QDate(2026, 3, 10), "Yönetici", "A", {}, 1, 1});
    auto* window = new NoRateEntered(r.run.context, std::move(editor), zitra::session::UGFatura_{});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // An empty number is reported when it is left.
    auto* number = widget<QLineEdit>(window, "FATNO");
    zitra::testing::replaceText(number, "");
    pressKey(number, Qt::Key_Return);
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("Fatura Numarası Boş Geçilemez !"));
    zitra::testing::replaceText(number, "5");
    pressKey(number, Qt::Key_Return);

    r.run.prompter.clearRecorded();
    typeText(widget<QLineEdit>(window, "FIRKOD"), "140");
    pressKey(widget<QLineEdit>(window, "FIRKOD"), Qt::Key_Return);
    const QStringList shown = r.run.prompter.messageTexts();
    ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].startsWith("USD Döviz Kuru Girilmemiş"));
    EXPECT_TRUE(shown[1].contains("Bu Döviz Cinsi Kullanılamaz"));
    EXPECT_TRUE(widget<QLineEdit>(window, "DOVIZKUR")->text().isEmpty());
    window->grid()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("Döviz Kuru Girilmemiş "));
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(stkfisRows(), 0);
}
