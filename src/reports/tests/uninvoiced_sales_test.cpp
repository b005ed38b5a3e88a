// The uninvoiced sales: dispatch notes by whether an invoice took them over, with their VAT summary.
#include "reports/uninvoiced_sales.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownColumn;
using zitra::testing::shownRowCount;
using zitra::testing::widget;

// Fixture with one account card, 200, so a test can list an account that has a name in firma or
// one that has none, such as 201.
class UninvoicedSalesTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/satisdagitimirsaliyelistesi.prt"}, {"irsstkfis", "firma"});
        registerReportsForms(run.context.forms());
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 200, 'ALICI A')", {company()});
    }
    void note(int type, double invoiced, double account, double vatRate, const char* currency = "TL",
              double foreign = 0) {
        // The running number serves as both FISNO and IRSNO, so the first note of a test is 1 and
        // expected rows can be named by their order of insertion. The invoiced argument lands in
        // Kalan, the column that tells the notes apart here.
        ++number;
        db.exec(
            "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FIRMAADI, Kalan, GENTUT, "
            "KDV1, "
            "KDV1TOP, KDV1KDVSIZMATRAH, DOVIZTURU, DOVIZTUTAR) VALUES (?, ?, ?, ?, ?, ?, 'ALICI', ?, 10, ?, "
            "?, 50, ?, ?)",
            {company(), type, number, number, kToday, account, invoiced, vatRate, vatRate / 2,
             QString::fromLatin1(currency), foreign});
    }
    UninvoicedRequest request(int type, int from, int to) const {
        UninvoicedRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        r.type = type;
        r.invoicedFrom = from;
        r.invoicedTo = to;
        // All seven code ranges are left wide open, so just the type, the dates and the invoiced
        // bounds decide what is found.
        r.ranges.assign(7, {0, 999999999});
        return r;
    }
};

TEST_F(UninvoicedSalesTest, theCriterionChoosesByWhetherAnInvoiceTookTheNoteOver) {
    note(222, 0, 200, 18);
    note(222, 1, 200, 18);
    note(223, 0, 200, 18);
    // Notes 1 and 2 are of type 222 with Kalan 0 and 1, note 3 is of type 223. Bounds 0 to 0 pick
    // the notes no invoice took over, 1 to the largest 32-bit integer those taken over, and 0 to
    // that same maximum both. The lists are compared in order, so the row order counts as well.
    const struct {
        int type, from, to;
        QList<double> numbers;
    } cases[] = {{222, 0, 0, {1}}, {222, 1, 2147483647, {2}}, {222, 0, 2147483647, {1, 2}}, {223, 0, 0, {3}}};
    for (const auto& c : cases) {
        QList<double> numbers;
        for (const QVariantMap& row : uninvoicedRows(db, request(c.type, c.from, c.to)))
            numbers << row["FISNO"].toDouble();
        EXPECT_EQ(numbers, c.numbers) << c.type << " " << c.from << "-" << c.to;
    }
}

TEST_F(UninvoicedSalesTest, theWindowListsByOptionNamesTheAccountAndOffersTheVatSummaryToItsTemplate) {
    note(222, 0, 200, 18, "USD", 3);
    note(222, 0, 200, 8, "EUR", 4);
    note(222, 1, 200, 18);
    open(kUninvoicedSalesClass);
    EXPECT_EQ(form->windowTitle(), "Faturalanmamış Satışlar");
    // The VAT grid must exist but stay hidden: its rows are meant for the print template, which
    // gets them as the dataset kdv.
    ASSERT_TRUE(form->totalsGrid());
    EXPECT_FALSE(form->totalsGrid()->isVisibleTo(form));
    widget<QLineEdit>(form, "cariFrom")->setText("200");
    widget<QLineEdit>(form, "cariTo")->setText("200");
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(shownColumn(form->grid(), 0), (QStringList{"1", "2"}));
    // The footer adds the foreign amounts as plain numbers whatever their currency: 3 USD + 4 EUR
    // = 7,00.
    EXPECT_EQ(widget<QLabel>(form, "footer_DOVIZTUTAR")->text(), "7,00");
    EXPECT_EQ(form->summary()["CARIHESAPADI"].toString(), "ALICI A");
    EXPECT_EQ(form->summary()["RAPORKRITERI"].toString(), "FATURALAŞMAMIŞ İRSALİYELER");
    EXPECT_EQ(widget<QLineEdit>(form, "hesapTuruTo")->text(), "999999999");
    const report::DataSources data = form->datasets();
    ASSERT_TRUE(data.find("kdv"));
    // One row for each VAT rate among the listed notes, 18 and 8. The third note is already
    // invoiced and not listed yet.
    EXPECT_EQ(data.find("kdv")->rowCount(), 2);

    // Choosing an option lists again by itself, without a click on Listele; all three notes now
    // match.
    click(form, "invoiced2");
    EXPECT_EQ(shownRowCount(form->grid()), 3);
    EXPECT_EQ(form->summary()["RAPORKRITERI"].toString(), "TÜMÜ");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    // Account 201 has no notes and no card, so the listing started by the kind option reports that
    // nothing was found and the account name falls back to TÜMÜ. The message list holds this one
    // text, which also proves the earlier listings silent.
    widget<QLineEdit>(form, "cariFrom")->setText("201");
    widget<QLineEdit>(form, "cariTo")->setText("201");
    click(form, "kind1");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
    EXPECT_EQ(form->summary()["CARIHESAPADI"].toString(), "TÜMÜ");
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), "SATIŞ İADE İRSALİYELERİ");
}

TEST_F(UninvoicedSalesTest, aCodeBeyondTheWholeNumberRangeIsRefusedBeforeAnythingIsEmptied) {
    note(222, 0, 200, 18);
    open(kUninvoicedSalesClass);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    // Ten nines do not fit a 32-bit integer. The bound has to be checked before the old result is
    // cleared, so the row and the summary of the first listing are still there after the refusal.
    widget<QLineEdit>(form, "saticiTo")->setText("9999999999");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'9999999999' geçerli bir tam sayı değil"});
    EXPECT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), "SATIŞ İRSALİYELERİ");
}

}  // namespace
}  // namespace zitra::reports
