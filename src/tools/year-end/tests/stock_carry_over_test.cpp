/*
 * Checks carryOverStock, which opens the new year's stock with one slip for all cards and then
 * moves stock to the warehouses by transfer slips. Its input comes from both databases: warehouses
 * and stock lines from the ending year, cards from the new one. The helpers write those rows,
 * run() starts the step for one company, and slips() and lines() read the result in key order. The
 * tests cover the quantities and prices, the warnings about odd lines, the refusals, and a failure
 * partway through.
 */
#include <gtest/gtest.h>

#include "tools/year-end/stock_carry_over.h"
#include "tools/year-end/tests/year_end_test_support.h"

namespace zitra::year_end {
namespace {

using test::insertRow;
using test::rows;

// The slips are dated 31 December of this year, and their description begins with it.
constexpr int kStockYear = 2911;

class StockCarryOver : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { dbs_ = test::makeEmptyYear(kStockYear); }
    static void TearDownTestSuite() { test::dropYear(kStockYear); }

    // Clears what the helpers and the step write: warehouses and lines in the ending year, cards,
    // slips and slip lines in the new one.
    void SetUp() override {
        for (const char* t : {"ambar", "stkdet"}) test::clear(dbs_.currentTable(t));
        for (const char* t : {"stok", "stkfis", "stkdet"}) test::clear(dbs_.nextTable(t));
    }

    static void warehouse(const QString& company, double code, const QString& name) {
        insertRow(dbs_.currentTable("ambar"), {{"SIRKOD", company}, {"KODU", code}, {"ADI", name}});
    }
    // The card goes into the new year's stok, where the step takes quantity on hand, prices, name,
    // unit and group codes from. The code must not be empty, because its first character goes into
    // the barcode: "A" gives 8690065.
    static void card(const QString& company, const QString& code, double onHand, double purchase,
                     double sales) {
        insertRow(dbs_.nextTable("stok"), {{"SIRKOD", company},
                                           {"KODU", code},
                                           {"ADI", code + " adı"},
                                           {"BIRIM", "KG"},
                                           {"BARKODU", 8690000 + code.at(0).unicode()},
                                           {"MEVCUT", onHand},
                                           {"ALISFIYAT", purchase},
                                           {"SFIYAT1", sales},
                                           {"GRUPKODU", 4},
                                           {"GRUPKODU1", 5},
                                           {"GRUPKODU2", 6}});
    }
    // The warehouse in `from` is the one the line is booked on, so for an entry such as type 10 it
    // is where the goods arrive. `into` matters for transfers. A unitFactor of 0 leaves the
    // quantity as it is, and 12 turns 2 into 24.
    static void line(const QString& company, int type, int number, const QString& item, double quantity,
                     double from, double into = 0, double unitFactor = 0) {
        // Counts on through all tests of the process, so two lines with the same type and number
        // do not clash on SIRA.
        static int sira = 0;
        insertRow(dbs_.currentTable("stkdet"), {{"SIRKOD", company},
                                                {"FISTUR", type},
                                                {"FISNO", number},
                                                {"SIRA", ++sira},
                                                {"MALKODU", item},
                                                {"MALADI", item + " satır adı"},
                                                {"MIKTAR", quantity},
                                                {"DEPOKODU", from},
                                                {"GIRISDEPOKODU", into},
                                                {"BIRIMMIKTARTEMP", unitFactor}});
    }
    static StepResult run(const QString& company = "001") {
        return carryOverStock(testing::testDatabase(), dbs_, test::request(company, kStockYear));
    }
    static std::vector<QVariantMap> slips() {
        return rows(QStringLiteral(
                        "SELECT SIRKOD, FISTUR, FISNO, FISTAR, FIRKOD, DEPOKODU, GIRISDEPOKODU, DOVIZTURU, "
                        "DOVIZKUR, ACIKLAMA, USER FROM %1 ORDER BY SIRKOD, FISTUR, FISNO")
                        .arg(dbs_.nextTable("stkfis")));
    }
    // Reads all columns, since the tests also check the ones the step derives, such as amounts and
    // temporary quantities.
    static std::vector<QVariantMap> lines() {
        return rows(QStringLiteral("SELECT * FROM %1 ORDER BY SIRKOD, FISTUR, FISNO, SIRA")
                        .arg(dbs_.nextTable("stkdet")));
    }

    // Made once for the suite, with SetUp emptying the tables between tests.
    static YearDatabases dbs_;
};

YearDatabases StockCarryOver::dbs_;

// A year of lines of every kind that matters: the opening slip books every card with stock at its price, and
// each warehouse but the central one gets a transfer of what its lines left, in the card's main unit.
TEST_F(StockCarryOver, openingSlipAndTransfersFollowTheYearsLines) {
    // Warehouse 0 has the lowest code and so is the central one, which gets no transfer. Warehouse
    // 7 is there to show that a warehouse with nothing to move gets no slip.
    for (auto [code, name] : std::initializer_list<std::pair<double, const char*>>{
             {0, "MERKEZ"}, {3, "DEPO 3"}, {5, "DEPO 5"}, {7, "DEPO 7"}})
        warehouse("001", code, name);
    // Code 9 exists for company 002 alone, so the line that company 001 books on 9 below still
    // counts as undefined.
    warehouse("002", 9, "BAŞKA ŞİRKET");
    card("001", "A", 10, 2, 9);     // purchase price wins
    card("001", "B", 5, 0, 25);     // no purchase price: first sales price
    card("001", "C", 0, 1, 1);      // nothing on hand
    card("001", "D", -3, 1, 1);     // negative
    card("001", "E", 1e-12, 1, 1);  // a floating residue
    card("001", "F", 4, 0, 0);      // no price at all
    card("002", "G", 100, 1, 1);    // another company's card

    // For item A, warehouse 3 ends with 8 - 2 - 4 = 2 and warehouse 5 with the 4 moved there.
    // These are the quantities of its two transfer lines.
    line("001", 10, 1, "A", 8, 3);          // entry into 3
    line("001", 20, 1, "A", 2, 3);          // exit from 3
    line("001", 233, 1, "A", 4, 3, 5);      // transfer 3 -> 5
    line("001", 224, 1, "B", 2, 5, 0, 12);  // two boxes of twelve into 5
    line("001", 110, 1, "F", 50, 5);        // a service invoice moves no stock
    line("001", 300, 1, "F", 50, 5);        // nor does a wage slip
    // In binary floating point 0.1 + 0.2 - 0.3 leaves about 5.6e-17 and not 0, so without a
    // tolerance F would get a transfer line of next to nothing.
    line("001", 229, 1, "F", 0.1, 3);       // 0.1 + 0.2 in, 0.3 out: nothing left
    line("001", 229, 2, "F", 0.2, 3);
    line("001", 228, 1, "F", 0.3, 3);
    line("001", 225, 1, "C", 5, 5);      // more out than in: nothing to move
    line("001", 10, 2, "A", 1, 9);       // an undefined warehouse counts for the central one
    line("001", 233, 2, "B", 1, 0, 11);  // so does an undefined receiving warehouse
    // This is the one line on warehouse 7. As Z has no card it is left out, and no transfer to 7
    // is made.
    line("001", 10, 3, "Z", 3, 7);       // an item without a card
    line("002", 10, 1, "A", 100, 3);     // another company's line

    const StepResult result = run();
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(result.message, "Stok devri tamamlandı.");

    const auto s = slips();
    ASSERT_EQ(s.size(), 3u);
    const QString description = QStringLiteral("%1 Devir Fişi").arg(kStockYear);
    struct SlipCase {
        int type;
        int number;
        double into;
    };
    // Transfer numbers run on from 1 in order of warehouse code and follow the slips written, not
    // the codes: warehouse 3 gets number 1 and warehouse 5 number 2.
    const SlipCase expectedSlips[] = {{219, 1, 0}, {233, 1, 3}, {233, 2, 5}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i]["SIRKOD"].toString(), "001");
        EXPECT_EQ(s[i]["FISTUR"].toInt(), expectedSlips[i].type);
        EXPECT_EQ(s[i]["FISNO"].toInt(), expectedSlips[i].number);
        EXPECT_EQ(s[i]["FISTAR"].toDate(), QDate(kStockYear, 12, 31));
        EXPECT_EQ(s[i]["GIRISDEPOKODU"].toDouble(), expectedSlips[i].into);
        EXPECT_EQ(s[i]["DEPOKODU"].toDouble(), 0);
        EXPECT_EQ(s[i]["DOVIZTURU"].toString(), "TL");
        EXPECT_EQ(s[i]["DOVIZKUR"].toDouble(), 1);
        EXPECT_EQ(s[i]["ACIKLAMA"].toString(), description);
        EXPECT_EQ(s[i]["USER"].toString(), "1");
    }

    struct LineCase {
        int type;
        int number;
        int sira;
        const char* item;
        double quantity;
        double price;
        double into;
    };
    // The opening quantities come from the cards and the transfer quantities from the year's
    // lines. B shows that the two are independent: 5 on its card, yet 2 * 12 = 24 moved to
    // warehouse 5. C, D and E are missing because they have no stock on hand to open with.
    const LineCase expectedLines[] = {
        {219, 1, 1, "A", 10, 2, 0}, {219, 1, 2, "B", 5, 25, 0}, {219, 1, 3, "F", 4, 0, 0},
        {233, 1, 1, "A", 2, 2, 3},  {233, 2, 1, "A", 4, 2, 5},  {233, 2, 2, "B", 24, 25, 5},
    };
    const auto l = lines();
    ASSERT_EQ(l.size(), std::size(expectedLines));
    for (size_t i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        const LineCase& e = expectedLines[i];
        EXPECT_EQ(l[i]["FISTUR"].toInt(), e.type);
        EXPECT_EQ(l[i]["FISNO"].toInt(), e.number);
        EXPECT_EQ(l[i]["SIRA"].toInt(), e.sira);
        EXPECT_EQ(l[i]["MALKODU"].toString(), e.item);
        EXPECT_EQ(l[i]["MALKODUTEMP"].toString(), e.item);
        EXPECT_EQ(l[i]["MALADI"].toString(), QString(e.item) + " adı");
        EXPECT_EQ(l[i]["BIRIMI"].toString(), "KG");
        EXPECT_DOUBLE_EQ(l[i]["MIKTAR"].toDouble(), e.quantity);
        EXPECT_DOUBLE_EQ(l[i]["MIKTARTEMP"].toDouble(), e.quantity);
        for (const char* price : {"FIYATI", "DOVIZFIYATI", "DOVIZFIYATITEMP", "ALISFIYATI"})
            EXPECT_DOUBLE_EQ(l[i][price].toDouble(), e.price) << price;
        // The amounts are quantity times price, for B's transfer 24 * 25 = 600.
        for (const char* amount : {"TUTAR", "KDVSIZISKDUSTUTAR", "DOVIZTUTAR"})
            EXPECT_DOUBLE_EQ(l[i][amount].toDouble(), e.quantity * e.price) << amount;
        // Carried quantities are already in the card's main unit, so the unit factor written is 1.
        // A 12 taken over from the old line would multiply them again.
        EXPECT_EQ(l[i]["BMIKTAR"].toDouble(), 1);
        EXPECT_EQ(l[i]["BIRIMMIKTARTEMP"].toDouble(), 1);
        EXPECT_EQ(l[i]["DEPOKODU"].toDouble(), 0);
        EXPECT_EQ(l[i]["GIRISDEPOKODU"].toDouble(), e.into);
        EXPECT_EQ(l[i]["STOKGRUPKODU"].toDouble(), 4);
        EXPECT_EQ(l[i]["STOKGRUPKODU2"].toDouble(), 6);
        EXPECT_EQ(l[i]["DOVIZTURU"].toString(), "TL");
        EXPECT_EQ(l[i]["FISTAR"].toDate(), QDate(kStockYear, 12, 31));
    }

    // One block per undefined warehouse (the first line on it) and per item without a card, gathered.
    ASSERT_EQ(result.warnings.size(), 3);
    EXPECT_TRUE(
        result.warnings[0].startsWith("Tanımlanmamış depo üzerine işlem görmüş hareket mevcut.\n"
                                      "SIRKOD:001 FISTUR:10 FISNO:2\n MALKODU:A MALADI:A satır adı\n"
                                      " İşlemi Yapılmaya Çalışılan Depo Kodu:9\n"))
        << result.warnings[0].toStdString();
    EXPECT_TRUE(result.warnings[0].endsWith("Belirtilen bu sorun için program satıcınızdan destek alınız!"));
    EXPECT_TRUE(result.warnings[1].contains("FISTUR:233 FISNO:2\n MALKODU:B"));
    EXPECT_TRUE(result.warnings[1].contains("Depo Kodu:11\n")) << result.warnings[1].toStdString();
    // Warnings about cards come after those about warehouses. The name shown is the one from the
    // line, because there is no card to take it from.
    EXPECT_EQ(result.warnings[2],
              "Stok kartına sahip olmayan malzeme hareketi tespit edildi!\n"
              "Aşşağıda belirtilen kartsız malzeme devir işlemine dahil edilmeyecektir!\n"
              "MALZEME KODU:Z MALZEME ADI:Z satır adı");
}

TEST_F(StockCarryOver, aCompanyWithOneWarehouseGetsOnlyTheOpeningSlip) {
    warehouse("001", 0, "MERKEZ");
    card("001", "A", 3, 1, 0);
    line("001", 10, 1, "A", 3, 0);
    // With the central warehouse alone there is nowhere to move stock to. The step ends after the
    // opening slip and says so with a message of its own.
    const StepResult result = run();
    EXPECT_EQ(result.message, "Depo Devir İşlemi Tamamlandı.");
    EXPECT_TRUE(result.warnings.isEmpty());
    const auto s = slips();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["FISTUR"].toInt(), 219);
    EXPECT_EQ(lines().size(), 1u);
}

// A company that numbered its warehouses from 1, as the first session does ("MERKEZ" is 1): the new year
// holds in each warehouse what the old one left there, and no stock lands in a warehouse 0 it never had.
TEST_F(StockCarryOver, theLowestWarehouseCodeIsTheCentralOne) {
    warehouse("001", 1, "MERKEZ");
    warehouse("001", 2, "DEPO 2");
    card("001", "A", 20, 2, 0);
    line("001", 10, 1, "A", 20, 1);     // 20 into MERKEZ
    line("001", 233, 1, "A", 6, 1, 2);  // 6 of them moved on to DEPO 2
    const StepResult result = run();
    EXPECT_EQ(result.message, "Stok devri tamamlandı.");
    EXPECT_TRUE(result.warnings.isEmpty());

    // Each warehouse's stock in the new year, read from its lines as the stock reports read it.
    const auto stock =
        rows(QStringLiteral("SELECT w, SUM(q) AS q FROM ("
                            " SELECT DEPOKODU AS w, CASE WHEN FISTUR = 219 THEN MIKTAR ELSE -MIKTAR "
                            "END AS q FROM %1"
                            " UNION ALL SELECT GIRISDEPOKODU, MIKTAR FROM %1 WHERE FISTUR = 233"
                            ") t GROUP BY w ORDER BY w")
                 .arg(dbs_.nextTable("stkdet")));
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_EQ(stock[0]["w"].toDouble(), 1);
    EXPECT_DOUBLE_EQ(stock[0]["q"].toDouble(), 14);
    EXPECT_EQ(stock[1]["w"].toDouble(), 2);
    EXPECT_DOUBLE_EQ(stock[1]["q"].toDouble(), 6);
    // The transfer must leave from the same warehouse the opening slip filled, or the central
    // stock would not go down.
    for (const QVariantMap& slip : slips())
        EXPECT_EQ(slip["DEPOKODU"].toDouble(), 1) << slip["FISTUR"].toInt();
}

TEST_F(StockCarryOver, aSecondRunIsRefusedAndWritesNothing) {
    warehouse("001", 0, "MERKEZ");
    card("001", "A", 3, 1, 0);
    ASSERT_FALSE(run().refused);
    // The card still has 3 on hand, so this refusal is due to the first run and not to a lack of
    // stock. The message names the slip by its description.
    const StepResult again = run();
    EXPECT_TRUE(again.refused);
    EXPECT_TRUE(again.message.contains(QStringLiteral("%1 Devir Fişi").arg(kStockYear)));
    EXPECT_EQ(slips().size(), 1u);
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(StockCarryOver, anotherCompanysOpeningSlipDoesNotCountAsARun) {
    warehouse("001", 0, "MERKEZ");
    card("001", "A", 3, 1, 0);
    card("002", "A", 3, 1, 0);
    // Company 002 has no warehouse defined here and still gets its opening slip.
    ASSERT_FALSE(run("002").refused);
    EXPECT_FALSE(run("001").refused);
    EXPECT_EQ(slips().size(), 2u);
}

TEST_F(StockCarryOver, noStockOnHandWritesNothing) {
    warehouse("001", 0, "MERKEZ");
    card("001", "A", 0, 1, 0);
    // A quantity as small as 0.00001 counts as no stock, like the zero above it.
    card("001", "B", 0.00001, 1, 0);
    const StepResult result = run();
    EXPECT_TRUE(result.refused);
    EXPECT_EQ(result.message, "Devri yapılabilecek mevcutlu stok bulunamadı!");
    EXPECT_TRUE(slips().empty());
}

TEST_F(StockCarryOver, aFailureHalfwayLeavesNoSlip) {
    warehouse("001", 0, "MERKEZ");
    warehouse("001", 3, "DEPO 3");
    card("001", "A", 3, 1, 0);
    line("001", 10, 1, "A", 3, 3);
    // A transfer line already standing where the first transfer goes makes its insert fail.
    insertRow(dbs_.nextTable("stkdet"), {{"SIRKOD", "001"}, {"FISTUR", 233}, {"FISNO", 1}, {"SIRA", 1}});
    EXPECT_THROW(run(), db::DbError);
    // The opening slip must be gone as well, which needs all the writes of a run to be in one
    // transaction. The one line left below is the one placed here beforehand. Had the opening slip
    // stayed, the next run would be refused.
    EXPECT_TRUE(slips().empty());
    EXPECT_EQ(lines().size(), 1u);
}

}  // namespace
}  // namespace zitra::year_end
