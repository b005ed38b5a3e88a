// The account movements of one item: the lines each kind reads and the window's checks.
#include "stock-reports/account_movements.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "stock-reports/stock_reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::stock_reports {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

class AccountMovementsTest : public ReportWindowTest {
  public:
    // One item and one account are on file. A movement of MAN01 for account 120 can therefore show
    // a name, while a line written for another account has none to find.
    void SetUp() override {
        prepare({"WRAPOR/stokbazindacarihareketler.prt"}, {"stok", "stkdet", "irsstkdet", "firma"});
        db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, 'MAN01', 'MANDALİNA', 'KG')",
                {company()});
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 120, 'ALFA TARIM')", {company()});
    }
    // Writes one invoice or slip line. The invoice number is the slip number times 100, so slip 7
    // is listed as 700 and a test can tell from FATNO which slip a row came from; two lines of one
    // slip share it.
    void line(int type, int number, int sira, const QDate& date, double account = 120,
              const char* code = "MAN01") {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FATNO, FISTAR, FIRKOD, MALKODU, MALADI, "
            "BIRIMI, "
            "MIKTAR, TUTAR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'KALEM', 'KG', 2, 10)",
            {company(), type, number, sira, number * 100, date, account, code});
    }
    // Writes one dispatch line for account 120 and item MAN01. Its own number is ten times the
    // slip number, so note 1 shows as 10, and an invoice of 0 stands for a note not yet invoiced.
    void dispatch(int type, int number, double invoice, const QDate& date = kToday) {
        db.exec(
            "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FATNO, FIRKOD, MALKODU, "
            "MALADI, BIRIMI, MIKTAR, TUTAR) VALUES (?, ?, ?, 1, ?, ?, ?, 120, 'MAN01', 'IRS', 'KG', 3, 30)",
            {company(), type, number, number * 10, date, invoice});
    }
    // Covers the ten days before kToday and kToday itself, narrowed to item MAN01. The account is
    // left at its default, and a test that wants another filter changes the returned copy.
    AccountMovementsRequest request(MovementKind kind) const {
        AccountMovementsRequest r;
        r.company = company();
        r.from = kToday.addDays(-10);
        r.to = kToday;
        r.kind = kind;
        r.item = "MAN01";
        return r;
    }
    // Keeps the row order, so comparing with an expected list checks the sorting as well as the
    // selection.
    static QStringList numbers(const std::vector<QVariantMap>& rows) {
        QStringList listed;
        for (const QVariantMap& row : rows) listed << row["FATNO"].toString();
        return listed;
    }
};

TEST_F(AccountMovementsTest, salesInvoicesAndSlipsComeTogetherByDateThenKindNumberAndLine) {
    line(225, 4, 1, kToday);
    line(20, 7, 2, kToday);
    line(20, 7, 1, kToday);
    line(20, 3, 1, kToday.addDays(-1));
    line(10, 5, 1, kToday);                // a purchase
    line(20, 6, 1, kToday, 999);           // an account not on file
    line(20, 8, 1, kToday, 120, "OTHER");  // another item
    const std::vector<QVariantMap> rows = accountMovements(db, request(MovementKind::SalesInvoices));
    // Yesterday's 300 comes first. Today's rows follow by kind, 20 before 225, and by number
    // within a kind, which gives 600, 700, 700 and then 400 although slip 4 has a lower number.
    // The purchase (500) and the other item's line (800) are left out.
    EXPECT_EQ(numbers(rows), (QStringList{"300", "600", "700", "700", "400"}));
    EXPECT_EQ(rows[0]["FIRMAADI"].toString(), "ALFA TARIM");
    // Row 1 is slip 6 of account 999: a line whose account has no card stays in the list with an
    // empty name.
    EXPECT_TRUE(rows[1]["FIRMAADI"].toString().isEmpty());
    AccountMovementsRequest byAccount = request(MovementKind::SalesInvoices);
    byAccount.item.clear();
    byAccount.account = 120;
    // With the account as the only filter, 600 drops out because it belongs to account 999, and
    // 800 comes in because the item no longer matters. The purchase stays out, as its kind is
    // still not a sales one.
    EXPECT_EQ(numbers(accountMovements(db, byAccount)), (QStringList{"300", "700", "700", "800", "400"}));
}

TEST_F(AccountMovementsTest, dispatchNotesNotYetInvoicedShowTheirOwnNumberAndDate) {
    dispatch(222, 1, 0);
    dispatch(222, 2, 55);  // invoiced: listed with its invoice instead
    dispatch(230, 3, 0);
    const std::vector<QVariantMap> rows = accountMovements(db, request(MovementKind::SalesDispatches));
    ASSERT_EQ(rows.size(), 1u);
    // The note's own number (1 times 10) and date arrive in the invoice columns FATNO and FISTAR,
    // so the same grid columns can serve both sources; IRSNO itself comes back null.
    EXPECT_EQ(rows[0]["FATNO"].toInt(), 10);
    EXPECT_EQ(rows[0]["FISTAR"].toDate(), kToday);
    EXPECT_TRUE(rows[0]["IRSNO"].isNull());
    // Kind 230 belongs to the received orders, which is why note 3 was missing from the sales
    // dispatches above.
    EXPECT_EQ(numbers(accountMovements(db, request(MovementKind::ReceivedOrders))), QStringList{"30"});
}

TEST_F(AccountMovementsTest, theWindowTakesAnyCodeChecksItsFieldsAndAnotherKindEmptiesTheGrid) {
    line(20, 7, 1, kToday);
    dispatch(222, 1, 0);
    form = qobject_cast<report_form::ReportForm*>(run.context.forms().open(kAccountMovementsClass));
    ASSERT_TRUE(form);
    form->show();
    EXPECT_EQ(form->windowTitle(), "Stok Bazında Cari Hareketler");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Malzeme Girmelisiniz"});
    // Forgets the message just checked, so that the later check for no messages sees only what the
    // second listing says.
    run.prompter.clearRecorded();

    auto* code = widget<QLineEdit>(form, "code");
    code->setFocus();
    typeText(code, "MAN01");
    EXPECT_EQ(code->text(), "MAN01");
    // Return is what looks the code up and fills the name box, and the listing needs that name
    // too, as the last step of this test shows.
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(form, "codeName")->text(), "MANDALİNA");
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 4), "ALFA TARIM");
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), "SATIŞ FATURALARI");
    EXPECT_EQ(form->summary()["STOKADI"].toString(), "MANDALİNA");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    // Choosing another kind empties the grid at once, before any new listing, so rows of one kind
    // never stand under the heading of another. The two radio buttons also exclude each other.
    click(form, "dispatches0");
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    EXPECT_FALSE(widget<QRadioButton>(form, "invoices0")->isChecked());
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    // Dispatch note 1 is shown under its own number, 1 times 10.
    EXPECT_EQ(shownText(form->grid(), 0, 2), "10");

    // Only the name is emptied and the code box still holds MAN01, so this message comes from a
    // separate check on the name. The refused listing leaves no old rows on show.
    widget<QLineEdit>(form, "codeName")->clear();
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Stok adı Boş"});
    EXPECT_EQ(shownRowCount(form->grid()), 0);
}

}  // namespace
}  // namespace zitra::stock_reports
