/*
 * Seeds a small set of overhead cards, cost centres, overhead lines and produced goods, then
 * checks three reports row by row against it. The fixture refills its four tables before each
 * test, so the expected row orders, sums and counts all follow from the calls in SetUp. Calendar
 * codes tie the data together: the centres, overhead lines and produced lines each carry one, and
 * the cost analysis groups by it. Changing one seeded amount or code usually shifts expectations
 * in more than one test.
 */
#include "planning/cost_reports.h"

#include "planning/tests/planning_test_support.h"

namespace zitra::planning::test {
namespace {

// The inserts below write the same company and a literal 1 for both DONEM and DONEMKODU, so the
// seeded rows fall inside this scope. Change them together.
const CostReportScope kScope{kCompany, 1, 1};

class CostReports : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"genelgiderkarti", "maliyetyerleri", "maliyettakivimidetay", "stkdet"});
        // The gap between 2 and 30 lets a range end inside it: 2 to 29 must return card 2 alone.
        for (int code : {1, 2, 30})
            exec(QStringLiteral("INSERT INTO genelgiderkarti (SIRKOD, KODU, DONEM, DONEMKODU, ADI, "
                                "YASITMAMUHASEBEKODU) VALUES (?, ?, 1, 1, ?, '780')"),
                 {kCompany, code, QStringLiteral("GİDER %1").arg(code)});
        centre(1, "PAKETLEME", 7);
        centre(2, "DEPO", 7);
        centre(3, "BOŞ", 8);
        // Centre 1 adds up to 600 + 50 = 650. ELEKTRİK gets 600 + 400 = 1000 over two centres of
        // calendar 7, while SU has mark 0 on calendar 7 and mark 1 on calendar 9, which separates
        // spread lines from unspread ones.
        overhead(1, 1, 1, "ELEKTRİK", 600, 1, 7);
        overhead(1, 2, 2, "SU", 50, 0, 7);
        overhead(2, 1, 1, "ELEKTRİK", 400, 1, 7);
        overhead(2, 2, 2, "SU", 25, 1, 9);
        produced(1, "M01", 100, 2, 2.5, 250, 7);
        produced(2, "M02", 10.5, 3, 4, 42, 9);
        produced(3, "M03", 5, 1, 1, 5, 0);
    }
    static void centre(int code, const char* name, int calendar) {
        exec(QStringLiteral(
                 "INSERT INTO maliyetyerleri (SIRKOD, KODU, DONEM, DONEMKODU, ADI, MALIYETTAKVIMIKODU, "
                 "MALIYETTAKVIMIADI, BASLANGICTARIHI, BITISTARIHI) VALUES (?, ?, 1, 1, ?, ?, 'MART', "
                 "'2026-03-01', '2026-03-31')"),
             {kCompany, code, QString::fromUtf8(name), calendar});
    }
    static void overhead(int centre, int line, int card, const char* name, double amount, int mark,
                         int calendar) {
        // The currency amount is a tenth of the amount, so a subtotal of 650 must come with 65 in
        // toplamdvz.
        exec(QStringLiteral(
                 "INSERT INTO maliyettakivimidetay (SIRKOD, KODU, DONEM, DONEMKODU, SIRA, GENELGIDERKODU, "
                 "GENELGIDERADI, TUTAR, DOVIZTUTAR, ISARET, MALIYETTAKVIMIKODU, MALIYETTAKVIMIADI, "
                 "BASLANGICTARIHI, BITISTARIHI) VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?, ?, ?, 'MART', "
                 "'2026-03-01', "
                 "'2026-03-31')"),
             {kCompany, centre, line, card, QString::fromUtf8(name), amount, amount / 10, mark, calendar});
    }
    // The calendar code is stored in OZELKODU, and calendar 0 also sets KAYIT to 0. M03 is seeded
    // that way and must stay out of the cost analysis.
    static void produced(int line, const char* code, double quantity, double before, double after,
                         double amount, int calendar) {
        exec(QStringLiteral(
                 "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, DONEM, DONEMKODU, SIRA, FISTAR, MALKODU, "
                 "MALADI, MIKTAR, BMIKTAR, ALISFIYATI, FIYATI, TUTAR, OZELKODU, KAYIT, POZISYON) VALUES (?, "
                 "232, 1, 1, 1, ?, '2026-03-15', ?, 'ÜRÜN', ?, ?, ?, ?, ?, ?, ?, 44)"),
             {kCompany, line, code, quantity, quantity, before, after, amount, calendar,
              calendar == 0 ? 0 : 1});
    }
};

// Joins two columns of each row as "a|b" so that a whole report compares in one go, order
// included. A missing key reads as an empty string, so "|" stands for a row with neither value.
QStringList column(const std::vector<QVariantMap>& rows, const char* a, const char* b) {
    QStringList out;
    for (const QVariantMap& row : rows) out << row.value(a).toString() + u'|' + row.value(b).toString();
    return out;
}

TEST_F(CostReports, theOverheadCardListTakesTheCardsOfTheRangeByCode) {
    EXPECT_EQ(column(overheadCardList(db(), kScope, {0, 99999999}), "KODU", "ADI"),
              (QStringList{QString::fromUtf8("1|GİDER 1"), QString::fromUtf8("2|GİDER 2"),
                           QString::fromUtf8("30|GİDER 30")}));
    EXPECT_EQ(overheadCardList(db(), kScope, {2, 29}).size(), 1u);
    EXPECT_TRUE(overheadCardList(db(), kScope, {31, 40}).empty());
}

TEST_F(CostReports, theCostCentreAnalysisGivesEachCentreItsLinesOnRowsOfTheirOwnAndASubtotal) {
    const auto rows = costCentreAnalysis(db(), kScope, {0, 99999999});
    // Centres 1 and 2 take four rows each (name, two lines, subtotal) and centre 3 takes two,
    // which puts its subtotal at index 9.
    EXPECT_EQ(column(rows, "ADI", "GIDERADI"),
              (QStringList{"PAKETLEME|", QString::fromUtf8("|ELEKTRİK"), "|SU", "|", "DEPO|",
                           QString::fromUtf8("|ELEKTRİK"), "|SU", "|", QString::fromUtf8("BOŞ|"), "|"}));
    EXPECT_EQ(rows[1].value("DURUMU").toString(), QString::fromUtf8("İşlem Gördü"));
    EXPECT_EQ(rows[2].value("DURUMU").toString(), QString());
    EXPECT_EQ(rows[3].value("DONEMADI").toString(), "ARA TOPLAM");
    EXPECT_DOUBLE_EQ(rows[3].value("Toplam").toDouble(), 650);
    EXPECT_DOUBLE_EQ(rows[3].value("toplamdvz").toDouble(), 65);
    // DONEMKODU here returns the centre's calendar code 7, not the 1 stored in the column of that
    // name.
    EXPECT_EQ(rows[0].value("DONEMKODU").toDouble(), 7);
    // A centre without overhead lines still has its row and a subtotal of 0.
    EXPECT_DOUBLE_EQ(rows[9].value("Toplam").toDouble(), 0);
    // No overhead line in the range: nothing at all.
    EXPECT_TRUE(costCentreAnalysis(db(), kScope, {3, 3}).empty());
    EXPECT_TRUE(costCentreAnalysis(db(), kScope, {10, 20}).empty());
}

TEST_F(CostReports, theCostAnalysisSumsACardOverItsCentresAndShowsTheLinesEachCalendarWasSpreadOn) {
    bool processed = false;
    const auto rows =
        costAnalysis(db(), kScope, QDate(2026, 3, 1), QDate(2026, 3, 31), {0, 99999999}, &processed);
    // Both assertions stop the test before the fixed indexes below could run past the end of the
    // rows.
    ASSERT_TRUE(processed);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].value("MALIYETTAKVIMIKODU").toDouble(), 7);
    // ELEKTRİK on two centres of calendar 7 is one row; SU of calendar 7 was never spread.
    EXPECT_EQ(rows[1].value("GENELGIDERADI").toString(), QString::fromUtf8("ELEKTRİK"));
    EXPECT_DOUBLE_EQ(rows[1].value("GIDERTUTARI").toDouble(), 1000);
    EXPECT_EQ(rows[2].value("KODU").toString(), "M01");
    // TOPLAM uses the price before costing, 100 × 2 = 200, and TOPLAMMALIYET the one after, 100 ×
    // 2.5 = 250.
    EXPECT_DOUBLE_EQ(rows[2].value("TOPLAM").toDouble(), 200);
    EXPECT_DOUBLE_EQ(rows[2].value("TOPLAMMALIYET").toDouble(), 250);
    EXPECT_DOUBLE_EQ(rows[2].value("BIRIMMALIYET").toDouble(), 2.5);
    EXPECT_EQ(rows[2].value("PARTINO").toDouble(), 44);
    EXPECT_EQ(rows[3].value("MALIYETTAKVIMIKODU").toDouble(), 9);
    // The quantity shows as stored, its fraction kept.
    EXPECT_DOUBLE_EQ(rows[5].value("NETMIKTAR").toDouble(), 10.5);
    EXPECT_TRUE(
        costAnalysis(db(), kScope, QDate(2026, 3, 1), QDate(2026, 3, 31), {8, 8}, &processed).empty());
    EXPECT_FALSE(processed);
    // The seeded period starts on 1 March, so a start one day later finds nothing processed,
    // although the goods dated 15 March still lie between the two dates.
    costAnalysis(db(), kScope, QDate(2026, 3, 2), QDate(2026, 3, 31), {0, 99999999}, &processed);
    EXPECT_FALSE(processed);
}

}  // namespace
}  // namespace zitra::planning::test
