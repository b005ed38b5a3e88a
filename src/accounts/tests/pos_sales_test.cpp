// "POS KASA SATIŞLARI": the register slips of named customers over a date range, the search by invoice
// number, the read-only view of a slip and the exports.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "accounts/account_classes.h"
#include "accounts/pos_sales.h"
#include "accounts_test_support.h"
#include "session/open_requests.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::accounts::test {
namespace {

// Checks the list of register slips at two levels: the query function called directly, and the
// window that shows its rows. Each test first writes slips with the slip helper, then reads the
// list, opens a slip from it or exports it. The window takes its date range from the test clock,
// so slips meant for its first list must be dated with that clock's today.
class PosSalesTest : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // With no type names on file the first test can show that a slip is listed even when its
        // type has no name.
        zitra::testing::clearTables({"fistur"});
    }

    // The defaults describe a slip that is listed: type 100 and a total of 10. Tests override just
    // what they examine, such as type 20 for a slip that must stay out.
    void slip(double fisno, double account, double receipt, const QDate& date, double invoice = 0,
              double type = 100, double total = 10) {
        exec(QStringLiteral(
                 "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FIRKOD, FIRMAADI, IRSNO, FISTAR, FATNO, "
                 "GENTUT, DOVIZTUTAR) VALUES (?, ?, ?, ?, 'MÜŞTERİ', ?, ?, ?, ?, 1)"),
             {company(), type, fisno, account, receipt, date, invoice, total});
    }

    static std::vector<double> numbers(const std::vector<QVariantMap>& rows) {
        std::vector<double> found;
        // The row order is kept, so comparing these numbers checks the sorting as well as the
        // selection.
        for (const QVariantMap& row : rows) found.push_back(row.value("FISNO").toDouble());
        return found;
    }
};

TEST_F(PosSalesTest, onlyRegisterSlipsOfANamedCustomerWithinTheRangeAreListed) {
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    slip(1, 5, 11, from);
    slip(2, 0, 12, from);              // no account
    slip(3, 5, 0, from);               // no register receipt
    slip(4, 5, 14, to);                // on the end date
    slip(5, 5, 15, to.addDays(1));     // after the range
    slip(6, 5, 16, from.addDays(-1));  // before it
    slip(7, 5, 17, from, 0, 20);       // a sales invoice
    slip(8, 5, 18, QDate(2024, 3, 10));
    const auto rows = posRegisterSales(db, company(), from, to);
    // The slips come by date: 1 March, 10 March, 31 March. In order of slip number it would be 1,
    // 4, 8. Both ends of the range count as inside it.
    EXPECT_EQ(numbers(rows), (std::vector<double>{1, 8, 4}));
    // No type names on file: the slips are listed all the same, their type name empty.
    EXPECT_TRUE(rows.front().value("ISLEMTURU").toString().isEmpty());
    exec(QStringLiteral("INSERT INTO fistur (FISKODU, ADI) VALUES (100, 'PERAKENDE SATIŞ')"));
    EXPECT_EQ(posRegisterSales(db, company(), from, to).front().value("ISLEMTURU").toString(),
              QStringLiteral("PERAKENDE SATIŞ"));
}

TEST_F(PosSalesTest, theWindowListsTodaySearchesAnInvoiceNumberAndOpensTheSlipForReading) {
    const QDate today = run.clock.today();
    slip(1, 5, 11, today, 500);
    slip(2, 5, 12, today, 600, 100, 20);
    slip(3, 5, 13, today.addDays(-3), 700);
    std::vector<session::UGFatura_> requests;
    // The registered form records the request and returns an empty widget, so the test sees what
    // the window asks for without the real slip form. any_cast throws if the request is of another
    // type.
    zitra::testing::registerFormTakingAnyRequest(
        run.context.forms(), QString::fromLatin1(kRetailSlipClass),
        [&](session::FormContext&, const std::any& request) {
            requests.push_back(std::any_cast<session::UGFatura_>(request));
            auto* window = new QWidget;
            windows.emplace_back(window);
            return window;
        });
    QWidget* window = open(kPosSalesClass);
    auto* grid = widget<QTableView>(window, "cxGrid1");
    // Slip 3 is three days old and is left out of the first list, which covers today alone. The
    // cursor starts on the last row.
    ASSERT_EQ(testing::shownRowCount(grid), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // The footer adds up the listed rows only, 10 + 20, and writes the sum with a decimal comma.
    EXPECT_EQ(widget<QLabel>(window, "footer_GENTUT")->text(), QStringLiteral("30,00"));

    auto* number = widget<QLineEdit>(window, "FaturaNo");
    typeText(number, "500");
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // A number that matches nothing leaves the cursor where the last match put it, on row 0.
    replaceText(number, "999");
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // A letter is not accepted, so the text stays 999.
    typeText(number, "x");
    EXPECT_EQ(number->text(), QStringLiteral("999"));

    // The key opens the row under the cursor, which is slip 1 because of the search for 500 above.
    // The request must ask for reading only.
    pressKey(grid, Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests.front().OpenExisting);
    EXPECT_TRUE(requests.front().ViewOnly);
    EXPECT_EQ(requests.front().FISNO, 1);
    EXPECT_EQ(requests.front().FISTUR, 100);
    EXPECT_EQ(requests.front().FATNO, 500);
    EXPECT_EQ(requests.front().FIRKOD, 5);
    EXPECT_EQ(requests.front().FIRMAADI, QStringLiteral("MÜŞTERİ"));

    // Five days back takes in the slip of three days ago, so after the button is pressed the list
    // has three rows.
    widget<zitra::ui::DateBox>(window, "tarih1")->setDate(today.addDays(-5));
    QTest::mouseClick(widget<QPushButton>(window, "Listele"), Qt::LeftButton);
    EXPECT_EQ(testing::shownRowCount(grid), 3);
}

TEST_F(PosSalesTest, theListIsWrittenAsTextAndAsHtml) {
    slip(1, 5, 11, run.clock.today(), 500, 100, 1234.5);
    QWidget* window = open(kPosSalesClass);
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("pos.txt"));
    const QString html = dir.filePath(QStringLiteral("pos"));
    // The names are handed out in the order they are queued, so the text export has to come before
    // the HTML one among the window's actions.
    run.fileDialogs.queueSaveName(text);
    run.fileDialogs.queueSaveName(html);
    for (QAction* action : window->actions()) {
        if (action->objectName() == QLatin1String("TxtAktar") ||
            action->objectName() == QLatin1String("HtmlAktar"))
            action->trigger();
    }
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(textFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading and one slip; empty parts are skipped, so a line break at the end adds no third
    // line.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Tarih\tKDV Durumu\tSaat")));
    // 1234.5 is written with a point for thousands and two decimals. The tabs on both sides make
    // sure the whole cell is compared.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\t1.234,50\t")));
    // The chosen name had no extension, so the export must add .html itself.
    QFile htmlFile(html + QStringLiteral(".html"));
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(htmlFile.readAll()).contains(QStringLiteral("MÜŞTERİ")));
}

}  // namespace
}  // namespace zitra::accounts::test
