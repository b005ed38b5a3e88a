// The sales summary between two dates: sales by sale type, collections, returns and the grand total.
#include "reports/sales_summary.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownRows;
using zitra::testing::widget;

// Exercises salesSummaryRows() with a request built by hand and then the window, which takes its
// bounds from the edits. Sales are grouped by the sale type on the document, the returns and the
// grand total follow as rows of their own, and collections from two other tables join when asked
// for. Rows are compared as ordered lists, so their order is part of what is checked.
class SalesSummaryTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({}, {"stkfis", "carihareket", "kreditahsilatdetay"});
        registerReportsForms(run.context.forms());
    }
    void document(int type, const char* saleType, double total, const char* time = "10:00:00",
                  double account = 5) {
        // The time of day is stored in MUHKODU, the column the time range is held against. Account
        // type 1 and account 5 lie inside the ranges of request().
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, MUHKODU, HESAPTURU, FIRKOD, TIP, GENTUT) "
            "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?)",
            {company(), type, ++number, kToday, QString::fromLatin1(time), account,
             QString::fromUtf8(saleType), total});
    }
    SalesSummaryRequest request(bool collections) const {
        SalesSummaryRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        r.accountTypeFrom = 0;
        r.accountTypeTo = 999999999;
        // Starting at 1 leaves out documents on account 0; the account type starts at 0.
        r.accountFrom = 1;
        r.accountTo = 999999999;
        // The same times the window opens with, so the direct calls and the window cover the same
        // span.
        r.timeFrom = QStringLiteral("01:00:00");
        r.timeTo = QStringLiteral("23:59:00");
        r.withCollections = collections;
        return r;
    }
    // Keeps the order and any repeated type, which a map would lose.
    static QList<QPair<QString, double>> pairs(const std::vector<QVariantMap>& rows) {
        QList<QPair<QString, double>> out;
        for (const QVariantMap& row : rows) out.append({row["TIP"].toString(), row["TUTAR"].toDouble()});
        return out;
    }
};

TEST_F(SalesSummaryTest, salesByTypeLessReturnsWithOrWithoutCollections) {
    // Cash is 100 + 10 = 110 over two kinds of document, and the domestic sale adds 40. The 999s
    // are each ruled out by a single condition, so a sum that is 999 too high points to the
    // condition that failed.
    document(100, "NAKİT", 100);
    document(225, "İÇ PİYASA", 40);
    document(20, "NAKİT", 10);
    document(20, "", 999);                      // no sale type: nowhere
    document(20, "NAKİT", 999, "00:30:00");     // before the time range
    document(20, "NAKİT", 999, "10:00:00", 0);  // account 0 is below the default range
    document(21, "", 15);
    // Account 5 and account type 1 again, so only the collections switch decides whether this 7
    // and the 3 below take part.
    db.exec(
        "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, TUTAR, HESAPTURU) VALUES (?, 5, ?, '22', "
        "7, 1)",
        {company(), kToday});
    db.exec(
        "INSERT INTO kreditahsilatdetay (SIRKOD, FISNO, FISTAR, FIRKOD, TUTAR, HESAPTURU) VALUES (?, 1, ?, "
        "5, 3, 1)",
        {company(), kToday});
    using Rows = QList<QPair<QString, double>>;
    // 110 + 40 - 15 = 135. With collections the 7 and the 3 get their own rows and raise the total
    // to 145.
    EXPECT_EQ(pairs(salesSummaryRows(db, request(false))),
              (Rows{{"NAKİT", 110}, {"İÇ PİYASA", 40}, {"İADE TOPLAMI", 15}, {"GENEL TOPLAM", 135}}));
    EXPECT_EQ(pairs(salesSummaryRows(db, request(true))), (Rows{{"NAKİT", 110},
                                                                {"İÇ PİYASA", 40},
                                                                {"NAKİT TAHSİLAT", 7},
                                                                {"KREDİ KARTI TAHSİLAT", 3},
                                                                {"İADE TOPLAMI", 15},
                                                                {"GENEL TOPLAM", 145}}));
}

TEST_F(SalesSummaryTest, theWindowOpensWithItsTimesAndSaysWhenNothingWasSold) {
    // A return on its own is not a sale: the listing reports nothing found and shows no rows,
    // although the return lies inside every range.
    document(21, "", 15);
    open(kSalesSummaryClass);
    EXPECT_EQ(widget<QLineEdit>(form, "timeFrom")->text(), "01:00:00");
    EXPECT_EQ(widget<QLineEdit>(form, "timeTo")->text(), "23:59:00");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kritere Uygun Kayıt Bulunamadı !"});
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    EXPECT_EQ(widget<QLineEdit>(form, "cariFrom")->text(), "1");
    // Only the message of the print button should be recorded next.
    run.prompter.clearRecorded();
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});

    // With one sale present the same return is now listed and taken off: 100 - 15 = 85.
    document(100, "NAKİT", 100);
    click(form, "Listele");
    EXPECT_EQ(
        shownRows(form->grid()),
        (QList<QStringList>{{"NAKİT", "100,00"}, {"İADE TOPLAMI", "15,00"}, {"GENEL TOPLAM", "85,00"}}));
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    // Printing from the empty grid left a message behind, and the check below expects a single
    // one.
    run.prompter.clearRecorded();
    widget<QLineEdit>(form, "cariTo")->setText("ABC");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'ABC' geçerli bir tam sayı değil"});
    // A bound that is not a number stops the listing before it touches the grid, so the three rows
    // of the last listing remain.
    EXPECT_EQ(shownRowCount(form->grid()), 3);
}

}  // namespace
}  // namespace zitra::reports
