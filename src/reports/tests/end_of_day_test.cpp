// The end-of-day report: the day's totals by kind and the account movements, against the database, and the
// window.
#include "reports/end_of_day.h"
#include "reports/end_of_day_details.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

class EndOfDayTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({}, {"stkfis", "stkdet", "irsstkfis", "carihareket", "tahsilatdetay", "fishareket",
                     "musterisenetdetayhareketleri", "kreditahsilatdetay", "krediodemedetay",
                     "mustericekdetay", "firmacekdetay", "musterisenetdetay", "firmasenetdetay", "firma",
                     "nakliye", "cavusservis", "yuklemetoplam", "kantargiris", "kantargirispalet"});
        registerReportsForms(run.context.forms());
        db.exec(
            "INSERT INTO fishareket (KODU, ADI) VALUES ('22', 'NAKİT TAHSİLAT'), ('350', 'YEVMİYE FİŞİ')");
    }
    void header(int type, double total, double discount = 0, double account = 1, double accountType = 1) {
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FIRKOD, HESAPTURU, GENTUT, ISKTUT) VALUES "
            "(?, ?, "
            "?, ?, ?, ?, ?, ?)",
            {company(), type, ++number, kToday, account, accountType, total, discount});
    }
    void line(int type, double total, double account = 1) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, HESAPTURU, TOPLAMSATIRTUTARI) "
            "VALUES (?, ?, ?, 1, ?, ?, 1, ?)",
            {company(), type, ++number, kToday, account, total});
    }
    void movement(const char* kind, double amount, double debit = 0, double credit = 0) {
        db.exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, HESAPTURU, TARIH, ISLEMTURU, TUTAR, BORC, ALACAK, "
            "FIRMAADI) "
            "VALUES (?, 1, 1, ?, ?, ?, ?, ?, 'ALICI')",
            {company(), kToday, kind, amount, debit, credit});
    }
    EndOfDayRequest request() const { return {company(), kToday, kToday, {}, {}}; }
    static std::optional<double> amountOf(const std::vector<QVariantMap>& rows, const char* caption) {
        for (const QVariantMap& row : rows)
            if (row.value("TIP").toString() == QString::fromUtf8(caption))
                return row.value("TUTAR").toDouble();
        return std::nullopt;
    }
};

TEST_F(EndOfDayTest, aDayOfRetailSalesOnlyTotalsThemAndTheAlwaysRowsShowZero) {
    line(100, 120.5);
    line(100, 30);
    const auto rows = endOfDaySummaryRows(db, request());
    EXPECT_EQ(amountOf(rows, "PERAKENDE SATIŞ"), 150.5);
    EXPECT_EQ(amountOf(rows, "TOPLAM SATIŞ "), 150.5);
    EXPECT_FALSE(amountOf(rows, "SATIŞ FATURALARI"));
    EXPECT_FALSE(amountOf(rows, "ALIŞ FATURASI"));
    EXPECT_EQ(amountOf(rows, "SATIŞ İNDİRİMİ"), 0.0);
    EXPECT_EQ(amountOf(rows, "FİRMA SENET TOPLAMI"), 0.0);
    EXPECT_EQ(rows.size(), 17u);  // fifteen rows always, the retail row and the total
    EXPECT_EQ(rows.back().value("TIP").toString(), QStringLiteral("TOPLAM SATIŞ "));
}

TEST_F(EndOfDayTest, eachKindSumsItsOwnColumnAndTheAccountRangesNarrowIt) {
    header(10, 500);
    header(224, 100);
    header(21, 40);
    header(20, 800, 25, 7, 3);
    line(20, 944, 7);
    line(225, 56);
    movement("22", 300);
    movement("23", 80);
    movement("25", 15);
    const struct {
        const char* caption;
        double amount;
    } cases[] = {{"ALIŞ FATURASI", 600}, {"SATIŞ İADE FATURASI", 40}, {"SATIŞ FATURALARI", 1000},
                 {"SATIŞ İNDİRİMİ", 25}, {"NAKİT TAHSİLAT", 300},     {"NAKİT ÖDEME", 80},
                 {"BORÇ DEKONTU", 15},   {"TOPLAM SATIŞ ", 1000}};
    const auto rows = endOfDaySummaryRows(db, request());
    for (const auto& c : cases) EXPECT_EQ(amountOf(rows, c.caption), c.amount) << c.caption;
    EndOfDayRequest narrowed = request();
    narrowed.account = {QStringLiteral("7"), QStringLiteral("7")};
    const auto seven = endOfDaySummaryRows(db, narrowed);
    EXPECT_EQ(amountOf(seven, "SATIŞ FATURALARI"), 944.0);
    EXPECT_FALSE(amountOf(seven, "ALIŞ FATURASI"));
    narrowed = request();
    narrowed.accountType = {QStringLiteral("3"), QStringLiteral("5")};
    EXPECT_EQ(amountOf(endOfDaySummaryRows(db, narrowed), "SATIŞ İNDİRİMİ"), 25.0);
}

TEST_F(EndOfDayTest, theMovementsLeaveOutLabourLoadingIntakeTransportAndContractPostings) {
    for (const char* kind : {"22", "350", "403", "300", "400", "401", "402", "404"}) movement(kind, 10, 10);
    const auto rows = endOfDayMovements(db, company(), kToday, kToday);
    QStringList kinds;
    for (const QVariantMap& row : rows) kinds << row.value("ISLEMTURU").toString();
    EXPECT_EQ(kinds, (QStringList{"22", "350", "403"}));
    EXPECT_EQ(rows.front().value("ISLEMADI").toString(), QStringLiteral("NAKİT TAHSİLAT"));
}

TEST_F(EndOfDayTest, theFlowsComeInSectionsWithTheirTotalsAndAnEmptySectionIsLeftOut) {
    zitra::testing::clearTables(
        {"firma", "nakliye", "cavusservis", "yuklemetoplam", "kantargiris", "kantargirispalet"});
    db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 7, 'YEREL ALICI')", {company()});
    const auto sale = [this](double account, const char* code, double quantity, double total,
                             double pallets) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, MALKODU, MALADI, MIKTAR, "
            "TOPLAMSATIRTUTARI, DARALI, PARCASAYIS, DOVIZTURU) VALUES (?, 20, ?, 1, ?, ?, ?, 'PORTAKAL', ?, "
            "?, "
            "?, 2, 'TL')",
            {company(), ++number, kToday, account, code, quantity, total, pallets});
    };
    sale(7, "P", 100, 500, 1);
    sale(7, "P", 50, 250, 2);
    sale(8, "P", 10, 80, 1);
    db.exec(
        "INSERT INTO nakliye (SIRKOD, GIRISTARIHI, FIRKOD, FIRMAADI, BOLGE, PLAKA, TOPLAMNAKLIYE) VALUES (?, "
        "?, 9, "
        "'NAKLİYECİ', 'KUZEY', '01 AB 12', 300)",
        {company(), kToday});
    const auto rows = endOfDayDetails(db, company(), kToday, kToday);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].value("ACIKLAMA").toString(), QStringLiteral("İÇ PİYASA SATIŞ"));
    EXPECT_EQ(rows[1].value("CARIHESAP").toString(), QStringLiteral("YEREL ALICI"));
    EXPECT_DOUBLE_EQ(rows[1].value("KG").toDouble(), 150);
    EXPECT_DOUBLE_EQ(rows[1].value("PALET").toDouble(), 3);
    EXPECT_DOUBLE_EQ(rows[1].value("ORTFIYAT").toDouble(), 5);
    EXPECT_EQ(rows[2].value("CARIHESAP").toString(), QString());  // an account not on file
    EXPECT_EQ(rows[3].value("STOKADI").toString(), QStringLiteral("TOPLAM"));
    EXPECT_DOUBLE_EQ(rows[3].value("KG").toDouble(), 160);
    EXPECT_DOUBLE_EQ(rows[3].value("PALET").toDouble(), 4);
    EXPECT_DOUBLE_EQ(rows[3].value("DARA").toDouble(), 0);
    EXPECT_FALSE(rows[3].contains("TUTAR"));
    EXPECT_EQ(rows[4].value("ACIKLAMA").toString(), QStringLiteral("NAKLIYE"));
    EXPECT_EQ(rows[5].value("STOKADI").toString(), QStringLiteral("01 AB 12"));
    EXPECT_EQ(rows[5].value("MUSTAHSIL").toString(), QStringLiteral("BOLGE: KUZEY"));
    EXPECT_DOUBLE_EQ(rows[6].value("TUTAR").toDouble(), 300);
}

TEST_F(EndOfDayTest, theWindowListsTheTotalsAndTheMovements) {
    line(20, 75);
    movement("22", 300, 0, 300);
    open(kEndOfDayClass);
    click(form, "Listele");
    EXPECT_EQ(widget<QLineEdit>(form, "accountTo")->text(), "999999999");
    ASSERT_EQ(shownRowCount(form->grid()), 17);
    EXPECT_EQ(shownText(form->grid(), 16, 0), QStringLiteral("TOPLAM SATIŞ "));
    EXPECT_EQ(shownText(form->grid(), 16, 1), QStringLiteral("75,00"));
    auto* movements = form->findChild<QTableView*>(QStringLiteral("totalsGrid"));
    ASSERT_NE(movements, nullptr);
    ASSERT_EQ(shownRowCount(movements), 1);
    EXPECT_EQ(shownText(movements, 0, 0), QStringLiteral("NAKİT TAHSİLAT"));
    EXPECT_EQ(shownText(movements, 0, 3), QStringLiteral("300,00"));
    auto* flows = form->findChild<QTableView*>(QStringLiteral("secondTotalsGrid"));
    ASSERT_NE(flows, nullptr);
    ASSERT_EQ(shownRowCount(flows), 3);
    EXPECT_EQ(shownText(flows, 2, 3), QStringLiteral("TOPLAM"));
}

}  // namespace
}  // namespace zitra::reports
