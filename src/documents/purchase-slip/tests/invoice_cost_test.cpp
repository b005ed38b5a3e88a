// The invoice cost form's rows and its corrections of a stock card's prices.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "documents/family/invoice_cost.h"
#include "documents/family/line_calc.h"
#include "documents/family/purchase_side.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/purchase-slip/cost_card.h"
#include "documents/purchase-slip/invoice_cost_form.h"
#include "documents/purchase-slip/purchase_slip.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// Reads the table directly, past loadCostCard, so a test sees what was really written. The column
// name is put into the text because SQL cannot bind an identifier. A NULL reads as 0.
double costCardValue(const char* column, const QString& code = QStringLiteral("K1")) {
    return testDatabase()
        .scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                {company(), code})
        .toDouble();
}

// An ASSERT cannot be used in a function that returns a value. A missing card is therefore
// recorded as a failure and the test goes on with a blank one instead of reading an empty
// optional.
CostCard loaded(const QString& code = QStringLiteral("K1")) {
    const std::optional<CostCard> card = loadCostCard(testDatabase(), company(), code);
    EXPECT_TRUE(card.has_value());
    return card.value_or(CostCard{});
}

QString saveCost(CostCard& card, const QDate& today = QDate(2026, 3, 10)) {
    return saveCostCard(testDatabase(), company(), card, today, QStringLiteral("Yönetici"));
}

}  // namespace

TEST(InvoiceCostRows, aLineOfFourAtOneHundredEighteenAgainstASalePriceOfForty) {
    clearDocuments();
    insertCard("K1", "PORTAKAL", {{"SFIYAT1TEMP", 40.0}});
    PurchaseSideEditor editor(testDatabase(), purchaseSlipProfile(), login());
    editor.slipNew(false);
    const int priced = editor.appendLine();
    DocRow& line = editor.lines()[std::size_t(priced)];
    line.set("MALKODU", QStringLiteral("K1"));
    line.set("MIKTAR", 4.0);
    line.set("FIYATI", 29.5);
    line.set("TUTAR", 118.0);
    // The fields were set directly, so the line is calculated by hand before the cost is taken.
    lineCalc(line, std::nullopt, 1);
    const int unpriced = editor.appendLine();
    editor.lines()[std::size_t(unpriced)].set("MALKODU", QStringLiteral("K1"));
    const InvoiceCostRequest cost = invoiceCost(editor);
    EXPECT_EQ(cost.caption, QString::fromUtf8("KDVDahil Fatura Maliyet"));
    // Stops the test here, since front() on an empty list is undefined.
    ASSERT_EQ(cost.rows.size(), 1u) << "a line without a price has no row";
    const QVariantMap& row = cost.rows.front();
    // 118 for 4 pieces is 29.5 each. Against the sale price of 40 that leaves 10.5 a piece, which
    // is 10.5 / 29.5 = 35.59322 % and 42 for the four.
    EXPECT_DOUBLE_EQ(row.value("NETALISFIYAT").toDouble(), 29.5);
    EXPECT_DOUBLE_EQ(row.value("KAR").toDouble(), 10.5);
    EXPECT_NEAR(row.value("KARORAN").toDouble(), 35.59322, 1e-5);
    EXPECT_DOUBLE_EQ(row.value("TOPLAMKAR").toDouble(), 42);
}

TEST(CostCard, thePriceBoxesFollowEachOtherAsTheyAreLeft) {
    clearDocuments();
    // Same VAT of 18 on all three; they differ in the mode: included, excluded and a word that is
    // neither.
    insertCard("K1", "PORTAKAL", {{"KDV", 18.0}, {"KDVD", "Dahil"}});
    insertCard("K2", "LİMON", {{"KDV", 18.0}, {"KDVD", "Haric"}});
    insertCard("K3", "ELMA", {{"KDV", 18.0}, {"KDVD", "Yarım"}});
    const struct {
        const char* code;
        double withVat, withoutVatBefore, withoutVatAfter;
    } purchase[] = {
        {"K1", 118, 0, 100},  // taken out of the price by the VAT
        {"K2", 118, 0, 118},  // the same price
        {"K3", 118, 0, 0},    // an unknown mode leaves it
        {"K1", 118, 90, 90},  // a price without VAT stays
    };
    for (const auto& c : purchase) {
        CostCard card = loaded(QString::fromLatin1(c.code));
        card.purchaseWithVat = c.withVat;
        card.purchaseWithoutVat = c.withoutVatBefore;
        // For K1 the price is 118 / 1.18 = 100, filled in because the price without VAT was 0;
        // with 90 already there it is left alone.
        purchasePriceLeft(card);
        EXPECT_NEAR(card.purchaseWithoutVat, c.withoutVatAfter, 1e-9) << c.code;
    }
    // One card runs through the steps below, so each starts from the prices the step before left.
    CostCard card = loaded();
    card.purchaseWithVat = 100;
    card.margin = 25;
    // 100 raised by 25 % is 125.
    marginTyped(card);
    EXPECT_DOUBLE_EQ(card.saleWithVat[0], 125);
    card.saleWithVat[0] = 150;
    // The other direction: 150 against 100 is a margin of 50.
    salePriceLeft(card);
    EXPECT_DOUBLE_EQ(card.margin, 50);
    // A purchase price above the sale price: leaving a margin of 10 raises the sale price by it.
    card.purchaseWithVat = 200;
    card.margin = 10;
    // The sale price is still 150, under the new purchase price of 200, so it becomes 200 raised
    // by 10 %, that is 220, and the margin worked out from the two is 10 again.
    marginLeft(card);
    EXPECT_NEAR(card.saleWithVat[0], 220, 1e-9);
    EXPECT_NEAR(card.margin, 10, 1e-9);
}

TEST(CostCard, aSaveWritesThePricesOnlyInOneStatement) {
    clearDocuments();
    insertCard("K1", "PORTAKAL", {{"KDV", 18.0}, {"KDVD", "Dahil"}, {"GIRMIK", 10.0}, {"ALISFIYAT", 50.0}});
    CostCard card = loaded();
    // With 18 % included these come to 100 and 50 without VAT, as checked below.
    card.saleWithVat = {118, 59, 0};
    // Another connection takes goods in while the form is open.
    testDatabase().exec(QStringLiteral("UPDATE stok SET GIRMIK = 30 WHERE KODU = 'K1'"));
    // The data layer reads a table's column widths once per connection; the save is counted after that.
    zitra::db::fitToColumn(testDatabase(), "stok", "USER", QString());
    // Called here for the count: the save that follows succeeds and brings it to 1, although other
    // statements ran on this database before.
    testDatabase().failStatementAt(0);
    EXPECT_EQ(saveCost(card), QString());
    EXPECT_EQ(testDatabase().statementCount(), 1);
    EXPECT_DOUBLE_EQ(costCardValue("SFIYAT1"), 100);
    EXPECT_DOUBLE_EQ(costCardValue("SFIYAT2"), 50);
    // The margin compares the two prices with VAT, 118 against 50, which gives 136.
    EXPECT_NEAR(costCardValue("REZERV"), 118.0 / 50 * 100 - 100, 1e-9);
    // The card was loaded while this stood at 10; a save that wrote the whole row back would undo
    // the 30. The update above left the change counter alone, so the save is not refused either.
    EXPECT_DOUBLE_EQ(costCardValue("GIRMIK"), 30);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT FDTARIH FROM stok")).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT USER FROM stok")).toString(),
              QString::fromUtf8("Yönetici"));

    // Saved again the same day by another user: the date and the user of the change stay.
    card.saleWithVat[0] = 236;
    // The same card is saved twice without a reload, so the first save must have left its counter
    // in step with the table. The new price is written, 236 / 1.18 = 200, while the user stays.
    EXPECT_EQ(saveCostCard(testDatabase(), company(), card, QDate(2026, 3, 10), QStringLiteral("BAŞKA")),
              QString());
    EXPECT_DOUBLE_EQ(costCardValue("SFIYAT1"), 200);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT USER FROM stok")).toString(),
              QString::fromUtf8("Yönetici"));
}

TEST(CostCard, anUnknownVatModeOrACardChangedMeanwhileIsRefusedAndNothingIsWritten) {
    clearDocuments();
    insertCard("K1", "PORTAKAL", {{"KDV", 18.0}, {"KDVD", "Yarım"}, {"SFIYAT1", 7.0}});
    insertCard("K2", "LİMON", {{"KDV", 18.0}, {"KDVD", "Dahil"}, {"SFIYAT1", 7.0}});
    CostCard unknown = loaded();
    unknown.saleWithVat[0] = 118;
    // The refusal ends with the mode it did not recognise.
    EXPECT_EQ(saveCost(unknown), QString::fromUtf8("KDV Durumu bölümünde geçersiz parametre Var !Yarım"));
    EXPECT_DOUBLE_EQ(costCardValue("SFIYAT1"), 7);

    CostCard stale = loaded(QStringLiteral("K2"));
    // Unlike a plain update, this one raises the change counter as another window's save would,
    // and that is what makes the loaded card stale.
    testDatabase().exec(QStringLiteral("UPDATE stok SET SFIYAT1 = 8, %1 WHERE KODU = 'K2'")
                            .arg(zitra::db::raisedChangeCounter()));
    stale.saleWithVat[0] = 118;
    EXPECT_EQ(saveCost(stale), zitra::db::staleWindowMessage());
    // Still the other window's 8: neither the 7 that was loaded nor the 100 that 118 would give.
    EXPECT_DOUBLE_EQ(costCardValue("SFIYAT1", "K2"), 8);
}

namespace {

// Opens the form through the registry on two rows: K1 has a purchase price of 50 and no sale
// price, K2 a sale price of 20 and no purchase price.
class CostWindowRun {
  public:
    CostWindowRun() {
        clearDocuments();
        run.logInAdministrator();
        // The form takes the day of a save from this clock.
        run.clock.setToday(QDate(2026, 3, 10));
        // Must come before open below, which finds the form by its registered class name.
        registerInvoiceCostForm(run.context.forms());
        insertCard("K1", "PORTAKAL",
                   {{"KDV", 18.0}, {"KDVD", "Dahil"}, {"GIRMIK", 10.0}, {"ALISFIYAT", 50.0}});
        insertCard("K2", "LİMON", {{"KDV", 8.0}, {"KDVD", "Dahil"}, {"SFIYAT1TEMP", 20.0}});
        InvoiceCostRequest request{QString::fromUtf8("KDVDahil Fatura Maliyet"),
                                   {{{"SIRA", 1.0}, {"MALKODU", "K1"}, {"MALADI", "PORTAKAL"}},
                                    {{"SIRA", 2.0}, {"MALKODU", "K2"}, {"MALADI", "LİMON"}}}};
        window = run.context.forms().open(QString::fromLatin1(kInvoiceCostFormClass), std::any(request));
        window->show();
        // Qt gives the keyboard focus to widgets of the active window, and the form's price rules
        // depend on boxes losing it.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The form holds a reference to the context in run, so it is deleted here, before the members
    // go. Had it been closed and deleted already, the QPointer would be null and the delete do
    // nothing.
    ~CostWindowRun() { delete window.data(); }

    QLineEdit* box(const char* name) { return widget<QLineEdit>(window, name); }
    // Taking the focus makes the box typed in before lose it, which runs that box's price rule;
    // selecting all makes the new text replace the old.
    void type(const char* name, const char* text) {
        QLineEdit* edit = box(name);
        edit->setFocus();
        edit->selectAll();
        zitra::testing::typeText(edit, text);
    }

    zitra::testing::TestContext run;
    QPointer<QWidget> window;
};

}  // namespace

TEST(InvoiceCostWindow, aSalePriceTypedAndSavedLeavesTheStockMovedMeanwhile) {
    CostWindowRun r;
    ASSERT_NE(r.window, nullptr);
    EXPECT_EQ(r.window->windowTitle(), QString::fromUtf8("KDVDahil Fatura Maliyet"));
    // No row was clicked: opening the form selects the first one and loads its card.
    EXPECT_EQ(widget<QLabel>(r.window, "Label1")->text(), QString::fromUtf8("PORTAKAL"));
    EXPECT_EQ(r.box("DBEdit6")->text(), "50");
    r.type("DBEdit7", "118");
    testDatabase().exec(QStringLiteral("UPDATE stok SET GIRMIK = 30 WHERE KODU = 'K1'"));
    // click() does not move the focus, so the typed 118 has not been taken over by leaving its
    // box; the save has to read it itself.
    widget<QPushButton>(r.window, "dxButton2")->click();
    EXPECT_DOUBLE_EQ(costCardValue("SFIYAT1TEMP"), 118);
    EXPECT_DOUBLE_EQ(costCardValue("SFIYAT1"), 100);
    EXPECT_DOUBLE_EQ(costCardValue("GIRMIK"), 30);
    // 118 against 50 gives 136, painted into the box after the save.
    EXPECT_EQ(r.box("DBEdit32")->text(), "136");
}

TEST(InvoiceCostWindow, aMarginTypedMovesTheSalePriceAndTextInABoxSavesNothing) {
    CostWindowRun r;
    ASSERT_NE(r.window, nullptr);
    r.type("DBEdit32", "25");
    // 50 raised by 25 % is 62.5, shown with a decimal comma while the margin box still has the
    // focus.
    EXPECT_EQ(r.box("DBEdit7")->text(), "62,5");
    // A number written in words, which the parser does not accept.
    r.type("DBEdit9", "on iki");
    const double before = costCardValue("SFIYAT1TEMP");
    widget<QPushButton>(r.window, "dxButton2")->click();
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(r.run.prompter.messageTexts().last().contains(QString::fromUtf8("on iki")))
        << r.run.prompter.messageTexts().last().toStdString();
    // The new sale price of 62.5 was ready in the card, yet one unreadable box keeps all of them
    // from being written.
    EXPECT_DOUBLE_EQ(costCardValue("SFIYAT1TEMP"), before);

    // Another row: what was typed and not saved is dropped, the row's own card shows.
    auto* grid = widget<QTableView>(r.window, "DBGrid1");
    grid->selectRow(1);
    EXPECT_EQ(widget<QLabel>(r.window, "Label1")->text(), QString::fromUtf8("LİMON"));
    EXPECT_EQ(r.box("DBEdit7")->text(), "20");
    // Going back loads K1 from the table again, so its box shows the stored 0 and not the 62,5
    // from before.
    grid->selectRow(0);
    EXPECT_EQ(r.box("DBEdit7")->text(), "0");
    EXPECT_DOUBLE_EQ(costCardValue("SFIYAT1TEMP"), before);
}
