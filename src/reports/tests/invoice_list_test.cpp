// The invoice list and its VAT and special tax summaries by rate.
#include "reports/invoice_list.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <bit>

#include "reports/reports_forms.h"
#include "reports/tax_summary.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownRows;
using zitra::testing::shownText;
using zitra::testing::widget;

class InvoiceListTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/faturalistesi.prt"}, {"stkfis", "firma"});
        registerReportsForms(run.context.forms());
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 200, 'ALICI A'), (?, 350, 'ALICI B')",
            {company(), company()});
        db.exec("INSERT IGNORE INTO `user` (SIRKOD, KODU, ADI) VALUES (?, '5', 'KASİYER')", {company()});
    }
    // A document whose VAT slots hold these rates, each tax the rate on a base of 100.
    void invoice(int type, double account, std::initializer_list<double> rates, const QDate& date = kToday) {
        QString columns =
            QStringLiteral("SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI, GENTUT, USER");
        QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, '5'");
        ++number;
        QVariantList params{company(),
                            type,
                            number,
                            number,
                            date,
                            account,
                            QString::fromUtf8(account == 200 ? "ALICI A" : "ALICI B"),
                            100.0 * number};
        int slot = 0;
        for (double rate : rates) {
            ++slot;
            columns += QStringLiteral(", KDV%1, KDV%1TOP, KDV%1KDVSIZMATRAH").arg(slot);
            marks += QStringLiteral(", ?, ?, 100");
            params << rate << rate;
        }
        db.exec(QStringLiteral("INSERT INTO stkfis (%1) VALUES (%2)").arg(columns, marks), params);
    }
    InvoiceListRequest request(int type = 20) const {
        InvoiceListRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        r.type = type;
        return r;
    }
};

TEST_F(InvoiceListTest, everyVatRateGetsItsRowHighestFirst) {
    invoice(20, 200, {18, 8});
    invoice(20, 200, {1, 10, 20});
    invoice(20, 350, {5});
    const InvoiceList listed = invoiceList(db, request());
    ASSERT_EQ(listed.rows.size(), 3u);
    const std::vector<QVariantMap>& kdv = listed.vat;
    QList<double> rates;
    for (const QVariantMap& row : kdv) {
        rates << row["KDV"].toDouble();
        EXPECT_DOUBLE_EQ(row["KDVMAT"].toDouble(), 100);
        EXPECT_DOUBLE_EQ(row["KDVTUT"].toDouble(), row["KDV"].toDouble());
        EXPECT_EQ(row["ACIKLAMA"].toString(), "KDV MATRAHI");
    }
    EXPECT_EQ(rates, (QList<double>{20, 18, 10, 8, 5, 1}));
}

// The list reads each document's slots as it reads the document: a rate first met without tax adds
// nothing until a document taxes it, from then on every base of it counts.
TEST_F(InvoiceListTest, theListsSummaryFollowsItsDocumentsInTheirOrder) {
    const struct {
        int day;
        double rate, tax, base;
    } documents[] = {{0, 8, 0, 50}, {1, 8, 8.00005, 100}, {2, 8, 0, 30.00015}, {2, 18, 0, 40}};
    for (const auto& d : documents)
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, KDV1, KDV1TOP, "
            "KDV1KDVSIZMATRAH) VALUES (?, 20, ?, ?, ?, 200, ?, ?, ?)",
            {company(), ++number, number, kToday.addDays(d.day), d.rate, d.tax, d.base});
    InvoiceListRequest r = request();
    r.to = kToday.addDays(2);
    const InvoiceList listed = invoiceList(db, r);
    ASSERT_EQ(listed.rows.size(), 4u);
    EXPECT_FALSE(listed.rows[0].contains("KDV1"));  // the slots are summed, not carried
    ASSERT_EQ(listed.vat.size(), 1u);
    EXPECT_DOUBLE_EQ(listed.vat[0]["KDV"].toDouble(), 8);
    EXPECT_DOUBLE_EQ(listed.vat[0]["KDVTUT"].toDouble(), 8);  // to ten-thousandths, half to even
    EXPECT_DOUBLE_EQ(listed.vat[0]["KDVMAT"].toDouble(), 130.0002);
    EXPECT_TRUE(listed.specialTax.empty());
    // The same documents as rows give the same summary.
    std::vector<QVariantMap> asRows;
    for (const auto& d : documents)
        asRows.push_back({{"KDV1", d.rate}, {"KDV1TOP", d.tax}, {"KDV1KDVSIZMATRAH", d.base}});
    EXPECT_EQ(listed.vat,
              taxSummary(asRows, vatSlots(), "KDV MATRAHI", "ACIKLAMA", "KDV", "KDVMAT", "KDVTUT"));
}

// The list reads its number columns its own way: every field of a row holds what the column stores, a
// column without value stays without, and figures no short decimal shows come back to the last bit.
TEST_F(InvoiceListTest, aRowHoldsEveryColumnAsStored) {
    const QVariant none(QMetaType::fromType<double>());
    const struct {
        QVariant amount, discount, net, specialTax, tax, total, group, type, representative;
    } cases[] = {{0.1 + 0.2, 1.0 / 3, 123456789.123456789, -1e-7, none, 1e20, none, 12.0, 0.0},
                 {none, -0.0, 5e-324, 2.5e15 + 0.5, 8.00005, -1234.5678, 7.0, none, 99.0},
                 {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, none}};
    for (const auto& c : cases)
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, VADETAR, FIRKOD, FIRMAADI, ACIKLAMA, "
            "USER, FISTUT, ISKTUT, NETFISTUT, OTVTOPLAMI, KDVTUT, GENTUT, FIRMAGRUPKODU, HESAPTURU, "
            "SATICIKODU) VALUES (?, 20, ?, ?, ?, NULL, 200, 'ALICI A', NULL, '5', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {company(), ++number, number, kToday, c.amount, c.discount, c.net, c.specialTax, c.tax, c.total,
             c.group, c.type, c.representative});
    const InvoiceList listed = invoiceList(db, request());
    const std::vector<QVariantMap> stored = db.rows(
        "SELECT f.*, (SELECT u.ADI FROM `user` u WHERE u.SIRKOD = f.SIRKOD AND u.KODU = f.USER) AS KULADI "
        "FROM stkfis f WHERE f.SIRKOD = ? ORDER BY f.FATNO",
        {company()});
    ASSERT_EQ(listed.rows.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const QVariantMap& row = listed.rows[i];
        EXPECT_EQ(row.size(), invoiceListDeclaration().fields.size());
        for (auto field = row.cbegin(); field != row.cend(); ++field) {
            const QVariant& kept = stored[i][field.key()];
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(i).arg(field.key()).toStdString());
            EXPECT_EQ(field->isNull(), kept.isNull());
            EXPECT_EQ(field->metaType(), kept.metaType());
            if (kept.metaType() == QMetaType::fromType<double>())
                EXPECT_EQ(std::bit_cast<quint64>(field->toDouble()), std::bit_cast<quint64>(kept.toDouble()));
            else
                EXPECT_EQ(*field, kept);
        }
    }
    EXPECT_EQ(listed.rows[0]["KULADI"].toString(), "KASİYER");
    EXPECT_DOUBLE_EQ(listed.rows[1]["KDVTUT"].toDouble(), 8.00005);
}

// The list sums the slots as it reads them; the documents read whole and summed as rows give the same
// summaries, whatever the slots hold: a rate of 0 with a tax, slots without value, a rate first met without
// tax, figures on a tie at the fourth decimal.
TEST_F(InvoiceListTest, theSummariesAreThoseOfTheDocumentsReadWhole) {
    const QVariant none(QMetaType::fromType<double>());
    const struct {
        QVariant kdv1, kdv1Tax, kdv1Base, kdv3, kdv3Tax, kdv3Base, otv2, otv2Tax, otv4, otv4Tax;
    } documents[] = {{0.0, 5.0, 50.0, 18.0, 0.0, 100.0, 0.0, 3.0, 5.0, 0.0},
                     {18.0, 18.00005, 100.00015, none, 7.0, 70.0, 10.0, 2.00005, 5.0, 0.5},
                     {none, none, none, 8.0, 0.8, 10.00025, 10.0, none, 0.0, 9.0},
                     {18.0, 0.0, 40.0, 0.00004, 3.0, 30.0, -2.0, 1.0, 5.0, 1e-5},
                     {0.0, 0.0, 0.0, 8.0, 1.0 / 3, 0.1 + 0.2, none, none, none, none}};
    for (const auto& d : documents)
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, KDV1, KDV1TOP, "
            "KDV1KDVSIZMATRAH, KDV3, KDV3TOP, KDV3KDVSIZMATRAH, OTV2, OTV2TOPLAM, OTV2MATRAH, OTV4, "
            "OTV4TOPLAMI, OTV4MATRAH) VALUES (?, 20, ?, ?, ?, 200, ?, ?, ?, ?, ?, ?, ?, ?, 20, ?, ?, 40)",
            {company(), ++number, number, kToday, d.kdv1, d.kdv1Tax, d.kdv1Base, d.kdv3, d.kdv3Tax,
             d.kdv3Base, d.otv2, d.otv2Tax, d.otv4, d.otv4Tax});
    const InvoiceList listed = invoiceList(db, request());
    const std::vector<QVariantMap> whole =
        db.rows("SELECT * FROM stkfis WHERE SIRKOD = ? ORDER BY FISTAR, FATNO", {company()});
    ASSERT_EQ(listed.rows.size(), whole.size());
    const std::vector<QVariantMap> vat =
        taxSummary(whole, vatSlots(), "KDV MATRAHI", "ACIKLAMA", "KDV", "KDVMAT", "KDVTUT");
    EXPECT_EQ(listed.vat, vat);
    ASSERT_EQ(vat.size(), 2u);  // 18 and 8; the rate 0 and the rate that rounds to 0 never show
    EXPECT_DOUBLE_EQ(vat[0]["KDVTUT"].toDouble(), 18);
    EXPECT_DOUBLE_EQ(vat[0]["KDVMAT"].toDouble(), 140.0002);  // the first 18 had no tax
    EXPECT_EQ(listed.specialTax, taxSummary(whole, specialTaxSlots(), "OTV MATRAHI", "ACIKLAMA", "OTV",
                                            "OTVMATRAHI", "OTVTUTARI"));
    EXPECT_EQ(listed.specialTax.size(), 3u);  // 10, 5 and -2
}

TEST_F(InvoiceListTest, aRateAddsUpAcrossDocumentsAndATaxOfNothingOpensNoRow) {
    const std::vector<QVariantMap> documents{
        {{"OTV1", 10}, {"OTV1TOPLAM", 10.00004}, {"OTV1MATRAH", 100}, {"OTV4", 3}, {"OTV4TOPLAMI", 0}},
        {{"OTV2", 10}, {"OTV2TOPLAM", 5}, {"OTV2MATRAH", 50}, {"OTV3", 0}, {"OTV3TOPLAM", 7}},
        {{"OTV4", 3}, {"OTV4TOPLAMI", 0.3}, {"OTV4MATRAH", 10}}};
    const std::vector<QVariantMap> otv =
        taxSummary(documents, specialTaxSlots(), "OTV MATRAHI", "ACIKLAMA", "OTV", "OTVMATRAHI", "OTVTUTARI");
    ASSERT_EQ(otv.size(), 2u);  // the rate 0 with a tax never shows
    EXPECT_DOUBLE_EQ(otv[0]["OTV"].toDouble(), 10);
    EXPECT_DOUBLE_EQ(otv[0]["OTVTUTARI"].toDouble(), 15);
    EXPECT_DOUBLE_EQ(otv[0]["OTVMATRAHI"].toDouble(), 150);
    EXPECT_DOUBLE_EQ(otv[1]["OTV"].toDouble(), 3);
    EXPECT_DOUBLE_EQ(otv[1]["OTVTUTARI"].toDouble(), 0.3);
}

TEST_F(InvoiceListTest, aPairNarrowsOnlyWithItsFromCodeAndAFromCodeAloneListsItAndAbove) {
    invoice(20, 200, {18});
    invoice(20, 350, {18});
    invoice(21, 200, {18});
    invoice(20, 200, {18}, kToday.addDays(1));
    const struct {
        report_form::Range account;
        QList<double> listed;
    } cases[] = {{{}, {200, 350}},     {{"200", ""}, {200, 350}}, {{"", "200"}, {200, 350}},
                 {{"201", ""}, {350}}, {{"200", "300"}, {200}},   {{"300", "200"}, {}}};
    for (const auto& c : cases) {
        InvoiceListRequest r = request();
        r.account = c.account;
        QList<double> listed;
        for (const QVariantMap& row : invoiceList(db, r).rows) listed << row["FIRKOD"].toDouble();
        EXPECT_EQ(listed, c.listed) << c.account.from.toStdString() << "-" << c.account.to.toStdString();
    }
}

TEST_F(InvoiceListTest, theWindowListsByKindWithBothSummariesAndLabelsTheFromAccount) {
    invoice(20, 200, {18, 8});
    invoice(20, 350, {8});
    invoice(21, 350, {1});
    open(kInvoiceListClass);
    EXPECT_EQ(form->windowTitle(), "Fatura  Listesi / KDV Raporu");
    EXPECT_FALSE(form->findChild<QAction*>("exportAction"));
    widget<QLineEdit>(form, "cariFrom")->setText("200");
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(widget<QLineEdit>(form, "cariTo")->text(), "");  // no default is written
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 3), "ALICI A");
    EXPECT_EQ(shownText(form->grid(), 1, 3), "ALICI B");
    EXPECT_EQ(shownText(form->grid(), 0, 12), "KASİYER");
    EXPECT_EQ(shownRows(form->totalsGrid()), (QList<QStringList>{{"KDV MATRAHI", "18", "100,00", "18,00"},
                                                                 {"KDV MATRAHI", "8", "200,00", "16,00"}}));
    ASSERT_TRUE(form->secondTotalsGrid());
    EXPECT_EQ(shownRowCount(form->secondTotalsGrid()), 0);
    EXPECT_EQ(form->summary()["CARIHESAPADI"].toString(), "ALICI A");
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), "SATIŞ FATURALARI");
    EXPECT_FALSE(form->summary().contains("HESAPTURU"));
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    click(form, "kind2");  // the returns, with the filters as they stand
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 3), "ALICI B");
    EXPECT_EQ(shownRows(form->totalsGrid()), (QList<QStringList>{{"KDV MATRAHI", "1", "100,00", "1,00"}}));
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), "SATIŞ İADE FATURALARI");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());

    widget<QLineEdit>(form, "cariFrom")->setText("999");
    click(form, "kind0");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    EXPECT_EQ(shownRowCount(form->totalsGrid()), 0);
    EXPECT_EQ(form->summary()["CARIHESAPADI"].toString(), "TÜMÜ");
}

TEST_F(InvoiceListTest, aBoundThatIsNoWholeNumberIsRefusedAndTheListStays) {
    invoice(20, 200, {18});
    open(kInvoiceListClass);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    for (const char* typed : {"12.5", "9999999999"}) {
        run.prompter.clearRecorded();
        widget<QLineEdit>(form, "hesapTuruFrom")->setText(QString::fromLatin1(typed));
        click(form, "Listele");
        EXPECT_EQ(
            run.prompter.messageTexts(),
            QStringList{QStringLiteral("'%1' geçerli bir tam sayı değil").arg(QString::fromLatin1(typed))});
        EXPECT_EQ(shownRowCount(form->grid()), 1);
        EXPECT_EQ(shownRowCount(form->totalsGrid()), 1);
    }
}

}  // namespace
}  // namespace zitra::reports
