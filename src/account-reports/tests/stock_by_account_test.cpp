// One account's document lines by kind, through the window.
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "account-reports/stock_by_account.h"
#include "account_reports_fixture.h"
#include "report_form/report_form.h"
#include "ui/date_box.h"

namespace zitra::account_reports::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::shownRows;
using zitra::testing::widget;

// Each test starts with account 120 named ALFA, an empty irsstkdet table and the report window
// already open. The helpers write document lines straight to the tables and read back what the
// grid shows.
class StockByAccountTest : public AccountReportsTest {
  protected:
    void SetUp() override {
        AccountReportsTest::SetUp();
        zitra::testing::clearTables({"irsstkdet"});
        account(120, "ALFA");
        ASSERT_TRUE(openReport(kStockByAccountClass));
    }
    // Writes one document line, by default for account 120 with line number 1 and amount 10.
    // Entries in `more` go in last and replace a default of the same name, which is how a test
    // moves a line to account 130.
    void line(const char* table, double type, double fisno, const QDate& date, const QString& name,
              const QVariantMap& more = {}) {
        QVariantMap values{{"SIRKOD", company()}, {"FISTUR", type}, {"FISNO", fisno}, {"SIRA", 1},
                           {"FIRKOD", 120},       {"MALADI", name}, {"TUTAR", 10}};
        // The date column depends on the table: FISTAR in stkdet, IRSTAR otherwise.
        values.insert(QLatin1String(table) == QLatin1String("stkdet") ? "FISTAR" : "IRSTAR", date);
        for (auto it = more.begin(); it != more.end(); ++it) values.insert(it.key(), it.value());
        insert(table, values);
    }
    void chooseAccount(const QString& code) {
        auto* box = widget<QLineEdit>(form, "account");
        box->setFocus();
        replaceText(box, code);
        pressKey(box, Qt::Key_Return);
    }
    // Column 5 of the grid holds the text written as MALADI, so the names identify the rows and
    // show their order.
    QStringList names() {
        QStringList values;
        for (const QStringList& row : shownRows(form->grid())) values << row.at(5);
        return values;
    }
};

TEST_F(StockByAccountTest, salesListInvoicesAndSlipsOfTheAccountOldestFirst) {
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(QDate(2025, 1, 1));
    // The 2 March slip is written before the 1 March invoice, so insertion order alone cannot
    // satisfy the expected order. The 60-letter name must come back cut to 40.
    line("stkdet", 225, 1, QDate(2025, 3, 2), "FİŞ SATIRI");
    line("stkdet", 20, 1, QDate(2025, 3, 1), QString(60, QChar('P')));
    line("stkdet", 20, 2, QDate(2025, 3, 1), "BAŞKA CARİ", {{"FIRKOD", 130}});
    line("stkdet", 10, 3, QDate(2025, 3, 1), "ALIŞ");
    // No account is chosen yet, so this click must give only the message.
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Cari Hesap Seçmelisiniz"});
    chooseAccount("120");
    EXPECT_EQ(widget<QLineEdit>(form, "accountName")->text(), "ALFA");
    click(form, "Listele");
    EXPECT_EQ(names(), (QStringList{QString(40, QChar('P')), "FİŞ SATIRI"}));
    EXPECT_EQ(form->summary().value("CARIHESAPADI").toString(), "ALFA");
    EXPECT_EQ(form->summary().value("RAPORTURU").toString(), "SATIŞ FATURALARI");
}

TEST_F(StockByAccountTest, dispatchNotesNotYetInvoicedShowTheirOwnNumberAndDate) {
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(QDate(2025, 1, 1));
    line("irsstkdet", 222, 1, QDate(2025, 4, 1), "İRSALİYE", {{"IRSNO", 55}});
    // A line that carries an invoice number, here FATNO 900, must stay out of the dispatch list.
    // The one left shows IRSNO 55, not its FISNO 1.
    line("irsstkdet", 222, 2, QDate(2025, 4, 2), "FATURALANMIŞ", {{"IRSNO", 56}, {"FATNO", 900}});
    line("stkdet", 120, 7, QDate(2025, 4, 3), "HİZMET");
    chooseAccount("120");
    click(widget<QRadioButton>(form, "dispatches0"));
    click(form, "Listele");
    const auto rows = shownRows(form->grid());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].at(1), "01.04.2025");
    EXPECT_EQ(rows[0].at(3), "55");
    EXPECT_EQ(rows[0].at(5), "İRSALİYE");
    // Changing the kind clears the rows at once; the type 120 line appears only after the next
    // "Listele".
    click(widget<QRadioButton>(form, "invoices6"));
    EXPECT_EQ(shownRowCount(form->grid()), 0) << "another kind empties the list";
    click(form, "Listele");
    EXPECT_EQ(names(), QStringList{"HİZMET"});
}

}  // namespace
}  // namespace zitra::account_reports::test
