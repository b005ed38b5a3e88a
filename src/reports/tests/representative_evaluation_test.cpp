// The representative evaluation: per-representative sums of the period, "Toplam Nakit" and the total row.
#include "reports/representative_evaluation.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableView>

#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// Checks the sums per representative that representativeEvaluationRows() builds from document
// headers and from the tables of receipts, payments and papers, and then the window over them.
// document() fills the headers and paper() any of the other tables. Two representatives exist from
// the start, 4 and 7, and a test may add more; in the results the total row comes after the
// representatives.
class RepresentativeEvaluationTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/saticidegerlendirme.prt"},
                {"satici", "stkfis", "tahsilatdetay", "odemedetay", "musterisenetdetayhareketleri",
                 "musterisenetdetay", "mustericekdetay"});
        registerReportsForms(run.context.forms());
        db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 4, 'AYŞE'), (?, 7, 'MEHMET')",
                {company(), company()});
    }
    void document(int type, double representative, double total, const char* payment = "",
                  const QDate& date = kToday) {
        // The payment text decides whether a sale counts as cash, as credit or as neither. It is
        // decoded as UTF-8 because the values hold Turkish letters, and left empty it marks no
        // kind of payment.
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, SATICIKODU, GENTUT, ODMTURU) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {company(), type, ++number, date, representative, total, QString::fromUtf8(payment)});
    }
    // A receipt line or paper of the table, with its source marker where the table has one.
    void paper(const char* table, double representative, double amount, const char* marker = nullptr) {
        // The marker adds a column and a placeholder together, so the statement fits tables with
        // and without BANKAADI. The table name goes into the text because an identifier cannot be
        // bound as a value.
        QString sql = QStringLiteral(
                          "INSERT INTO %1 (SIRKOD, FISNO, FISTAR, SATICIKODU, TUTAR%2) "
                          "VALUES (?, ?, ?, ?, ?%3)")
                          .arg(QString::fromLatin1(table), marker ? QStringLiteral(", BANKAADI") : QString(),
                               marker ? QStringLiteral(", ?") : QString());
        QVariantList params{company(), ++number, kToday, representative, amount};
        // Bound last, matching the place of BANKAADI at the end of the column list.
        if (marker)
            params << QString::fromUtf8(marker);
        db.exec(sql, params);
    }
    double field(const QVariantMap& row, const char* name) {
        // A missing or null field reads as 0 here, so a test that must tell an empty cell from a
        // zero has to look at the variant itself.
        return row.value(QString::fromLatin1(name)).toDouble();
    }
};

TEST_F(RepresentativeEvaluationTest, oneRepresentativesCashIsSalesAndCollectionsLessCreditNotesAndPayments) {
    document(20, 4, 600, "PEŞİN");
    document(20, 4, 400, "VERESİYE");
    paper("tahsilatdetay", 4, 300, "SATIŞLARDAN");
    paper("tahsilatdetay", 4, 100, "BAKİYEDEN");
    paper("musterisenetdetayhareketleri", 4, 50);
    paper("odemedetay", 4, 200);
    document(21, 4, 90);                                // returns take no part in the cash
    document(20, 7, 1000, "PEŞİN");                     // another representative
    document(20, 4, 500, "PEŞİN", kToday.addDays(-1));  // before the period
    // Only representative 4 is asked for, so the 1000 of representative 7 must reach neither the
    // row nor the total.
    const std::vector<QVariantMap> rows =
        representativeEvaluationRows(db, company(), kToday, kToday, Representative{4, "AYŞE"});
    ASSERT_EQ(rows.size(), 2u);
    const struct {
        const char* field;
        double value;
    } expected[] = {
        {"SATIS", 1000},         {"PESINSATIS", 600}, {"VERESIYESATIS", 400}, {"SATISTAHSILAT", 300},
        {"BAKIYETAHSILAT", 100}, {"SENETTAHSIL", 50}, {"ODEME", 200},         {"IADE", 90},
        {"KALAN", 250}};
    // With a single representative the total row repeats the same figures, so both rows are held
    // to one list: sales 600 + 400 = 1000, split by the payment text, and the collections split by
    // their marker.
    for (const QVariantMap& row : rows)
        for (const auto& e : expected) EXPECT_DOUBLE_EQ(field(row, e.field), e.value) << e.field;
    EXPECT_EQ(rows[0]["ADI"].toString(), "AYŞE");
    EXPECT_EQ(rows[1]["ADI"].toString(), "TOPLAM");
    EXPECT_TRUE(rows[0]["SENET"].isNull());  // no paper of that kind: the cell stays empty
}

TEST_F(RepresentativeEvaluationTest, everyRepresentativeGetsARowAndCodesOfNoneAreLeftOut) {
    // This representative has no documents at all and still gets a row, with zeros.
    db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 9, 'BOŞ')", {company()});
    // Kinds 100, 225 and 20 all count as sales: representative 4 has 100, representative 7 has 30
    // + 20 = 50.
    document(100, 4, 100);
    document(225, 7, 30);
    document(20, 7, 20, "KREDİ");  // neither cash nor credit: sales only
    paper("mustericekdetay", 7, 5);
    paper("musterisenetdetay", 4, 40);
    // Codes 0 and 55 have no card. Their 999s get no row and are missing from the total as well,
    // which stays at 100 + 50 = 150.
    document(20, 0, 999);
    document(20, 55, 999);
    const std::vector<QVariantMap> rows =
        representativeEvaluationRows(db, company(), kToday, kToday, std::nullopt);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["ADI"].toString(), "AYŞE");
    EXPECT_DOUBLE_EQ(field(rows[0], "KALAN"), 60);  // 100 - 40 of notes
    EXPECT_EQ(rows[1]["ADI"].toString(), "MEHMET");
    EXPECT_DOUBLE_EQ(field(rows[1], "SATIS"), 50);
    // Sales of 50 and the cheque of 5.
    EXPECT_DOUBLE_EQ(field(rows[1], "KALAN"), 55);
    EXPECT_EQ(rows[2]["ADI"].toString(), "BOŞ");
    EXPECT_DOUBLE_EQ(field(rows[2], "KALAN"), 0);
    EXPECT_EQ(rows[3]["ADI"].toString(), "TOPLAM");
    EXPECT_DOUBLE_EQ(field(rows[3], "SATIS"), 150);
    // The total adds the rows above it: 60 + 55 + 0 = 115.
    EXPECT_DOUBLE_EQ(field(rows[3], "KALAN"), 115);
}

TEST_F(RepresentativeEvaluationTest,
       theWindowListsTheChosenRepresentativeWithAGreyTotalRowAndPrintsUnlisted) {
    document(20, 7, 250.5, "VERESİYE");
    open(kRepresentativeEvaluationClass);
    auto* representatives = widget<QComboBox>(form, "representative");
    // The two representatives of the fixture, with the entry for all of them in front.
    ASSERT_EQ(representatives->count(), 3);
    EXPECT_EQ(representatives->itemText(0), "Tüm Satıcılar");
    click(form, "Yazdir");  // nothing listed yet: the empty report is shown
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(form->preview());

    // findText() returns -1 for an unknown name, which would leave nothing selected, so the entry
    // has to match the name on the card exactly.
    representatives->setCurrentIndex(representatives->findText("MEHMET"));
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 1), "MEHMET");
    EXPECT_EQ(shownText(form->grid(), 0, 2), "250,50");
    EXPECT_EQ(shownText(form->grid(), 0, 12), "0,00");  // sold on credit: no cash
    EXPECT_EQ(shownText(form->grid(), 1, 1), "TOPLAM");
    // The colour is read from the model's background role, so it is checked without painting the
    // grid.
    EXPECT_EQ(form->grid()->model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(178, 178, 178));
    EXPECT_EQ(form->summary()["SATICI"].toString(), "MEHMET");
}

}  // namespace
}  // namespace zitra::reports
