// The costings as plain calculations over rows, and against the database through their statements.
#include "stock-reports/costing.h"

#include <gtest/gtest.h>

#include "testing/test_database.h"

namespace zitra::stock_reports {
namespace {

// Company code shared by the requests and by the rows the fixture writes. If the two sides
// differed, the database tests would read nothing. The cards test uses another code on purpose, to
// show that company's cards stay out.
QString costingCompany() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

// "MN": KG, KASA of 20 KG, and a third unit KOLI of 100 KG; average prices 5 and 8 per KG.
CardValues mandarin() {
    // The order of the units matters: a request picks one by its index, 0 for KG, 1 for KASA, 2
    // for KOLI. The number beside a name is how many main units it holds, so the first one is 1.
    CardValues card;
    card.units = {stock::CardUnit{"KG", 1}, stock::CardUnit{"KASA", 20}, stock::CardUnit{"KOLI", 100}};
    card.currency = "USD";
    // All eight prices differ, and each foreign price is a tenth of its local one. A costing that
    // read the wrong field would therefore miss the expected figure instead of matching it by
    // chance.
    card.averageBuy = 5;
    card.averageSell = 8;
    card.averageBuyForeign = 0.5;
    card.averageSellForeign = 0.8;
    card.listBuy = 4;
    card.listSell = 9;
    card.foreignBuy = 0.4;
    card.foreignSell = 0.9;
    return card;
}

// With no arguments it asks for the whole of 2025 in main units, at average prices in local
// currency. Tests change the returned copy for anything else, such as ranges, kinds or a shorter
// period.
CostingRequest averageRequest(int unit = 0, PriceBasis price = PriceBasis::Average,
                              CurrencyBasis currency = CurrencyBasis::Local) {
    CostingRequest request;
    request.company = costingCompany();
    request.from = QDate(2025, 1, 1);
    request.to = QDate(2025, 12, 31);
    request.unit = unit;
    request.price = price;
    request.currency = currency;
    // The five lists are told apart by position: entries, exits, kinds that are found but counted
    // on neither side, then the entry and exit kinds of the dispatch notes. Moving a number to
    // another list changes which side its quantity falls on.
    request.kinds = {{10, 15, 21, 200, 219, 224, 229, 232},
                     {11, 20, 100, 225, 226, 227, 228},
                     {233},
                     {220, 223},
                     {221, 222}};
    return request;
}

TEST(AverageRows, quantitiesShowInTheChosenUnitAndThePriceIsTheCardsPerThatUnit) {
    // 100 KG bought, 1 KASA entered, 4 KASA sold, a transfer and a line in a unit the card lacks.
    const std::vector<MovementSum> sums{{"MN", "MANDALİNA", 10, "KG", 100},
                                        {"MN", "MANDALİNA", 224, "KASA", 1},
                                        {"MN", "MANDALİNA", 20, "KASA", 4},
                                        {"MN", "MANDALİNA", 233, "KG", 50},
                                        {"MN", "MANDALİNA", 10, "TON", 3}};
    const Cards cards{{"MN", mandarin()}};
    // In main units 100 KG + 1 KASA make 120 in and 4 KASA make 80 out, so 40 are left. In KASA
    // that is 6, 4 and 2, and the price grows by the same 20, from 5 to 100. The value stays 200
    // in whichever unit is chosen. The 50 KG of kind 233 and the 3 TON add nothing.
    const struct {
        int unit;
        PriceBasis price;
        CurrencyBasis currency;
        double in, out, left;
        const char* unitName;
        const char* type;
        double buy, buyValue, sell, sellValue;
    } cases[] = {
        {0, PriceBasis::Average, CurrencyBasis::Local, 120, 80, 40, "KG", "", 5, 200, 8, 320},
        {1, PriceBasis::Average, CurrencyBasis::Local, 6, 4, 2, "KASA", "", 100, 200, 160, 320},
        {2, PriceBasis::Average, CurrencyBasis::Local, 1.2, 0.8, 0.4, "KOLI", "", 500, 200, 800, 320},
        {0, PriceBasis::List, CurrencyBasis::Local, 120, 80, 40, "KG", "", 4, 160, 9, 360},
        {1, PriceBasis::Average, CurrencyBasis::Card, 6, 4, 2, "KASA", "USD", 10, 20, 16, 32},
        {0, PriceBasis::List, CurrencyBasis::Card, 120, 80, 40, "KG", "USD", 0.4, 16, 0.9, 36},
    };
    for (const auto& c : cases) {
        const auto rows = averageRows(sums, cards, averageRequest(c.unit, c.price, c.currency));
        // An assertion and not an expectation, since the next line takes rows[0] and must not run
        // on an empty result.
        ASSERT_EQ(rows.size(), 1u) << c.unit;
        const QVariantMap& row = rows[0];
        EXPECT_EQ(row["KODU"].toString(), "MN");
        EXPECT_EQ(row["ADI"].toString(), "MANDALİNA");
        EXPECT_DOUBLE_EQ(row["GIRISLER"].toDouble(), c.in) << c.unit;
        EXPECT_DOUBLE_EQ(row["CIKISLAR"].toDouble(), c.out) << c.unit;
        EXPECT_DOUBLE_EQ(row["KALAN"].toDouble(), c.left) << c.unit;
        EXPECT_EQ(row["BIRIM"].toString(), c.unitName);
        // Average rows in local currency carry an empty currency name, and the card's own name
        // appears only on the card basis. The FIFO rows differ here: they say "YTL" for local.
        EXPECT_EQ(row["DOVIZTURU"].toString(), c.type);
        EXPECT_DOUBLE_EQ(row["ALISFIYATI"].toDouble(), c.buy) << c.unit;
        EXPECT_DOUBLE_EQ(row["ALISTUTARI"].toDouble(), c.buyValue) << c.unit;
        EXPECT_DOUBLE_EQ(row["SATISFIYATI"].toDouble(), c.sell) << c.unit;
        EXPECT_DOUBLE_EQ(row["SATISTUTARI"].toDouble(), c.sellValue) << c.unit;
    }
}

TEST(AverageRows, itemsThatEndWithNothingOrLackTheUnitOrTheCardAreLeftOut) {
    // A crate of 3 makes quantities that do not divide evenly, and the third unit is left blank so
    // that a request for index 2 finds no unit on the card.
    CardValues threeFold;
    threeFold.units = {stock::CardUnit{"KG", 1}, stock::CardUnit{"KASA", 3}, stock::CardUnit{}};
    threeFold.averageBuy = 1;
    const Cards cards{{"A", threeFold}, {"B", threeFold}, {"C", threeFold}};
    const std::vector<MovementSum> sums{
        {"A", "A", 10, "KG", 10}, {"A", "A", 20, "KASA", 2},  // 10 in, 6 out
        {"B", "B", 10, "KG", 5},  {"B", "B", 20, "KG", 5},    // nothing left
        {"C", "C", 10, "KG", 1},  {"C", "C", 20, "KG", 4},    // short by 3
        {"D", "D", 10, "KG", 7},                              // no card
    };
    // "B" nets to zero and "D" has no card, so neither appears in a case. "C" is short, not empty,
    // and keeps its row with a negative remainder. In crates, A's 10 KG in are 10/3 and its 6 KG
    // out are 2. For unit 2 the list is empty because the cards have no such unit.
    const struct {
        int unit;
        std::vector<std::tuple<const char*, double, double, double>> rows;  // code, in, out, left
    } cases[] = {
        {0, {{"A", 10, 6, 4}, {"C", 1, 4, -3}}},
        {1, {{"A", 10.0 / 3, 2, 10.0 / 3 - 2}, {"C", 1.0 / 3, 4.0 / 3, 1.0 / 3 - 4.0 / 3}}},
        {2, {}},
    };
    for (const auto& c : cases) {
        const auto rows = averageRows(sums, cards, averageRequest(c.unit));
        ASSERT_EQ(rows.size(), c.rows.size()) << c.unit;
        for (size_t i = 0; i < rows.size(); ++i) {
            // The expected rows are matched by position, so the order of the result is checked
            // along with its figures.
            const auto& [code, in, out, left] = c.rows[i];
            EXPECT_EQ(rows[i]["KODU"].toString(), code);
            EXPECT_DOUBLE_EQ(rows[i]["GIRISLER"].toDouble(), in) << code << c.unit;
            EXPECT_DOUBLE_EQ(rows[i]["CIKISLAR"].toDouble(), out) << code << c.unit;
            EXPECT_DOUBLE_EQ(rows[i]["KALAN"].toDouble(), left) << code << c.unit;
        }
    }
    // A short item's values stay empty, unless the report values short stock too.
    auto rows = averageRows(sums, cards, averageRequest());
    // rows[1] is "C", because "B" dropped out between them. The test is for a null value, which a
    // report can show as blank, and not for a zero.
    EXPECT_TRUE(rows[1]["ALISTUTARI"].isNull());
    EXPECT_TRUE(rows[1]["SATISTUTARI"].isNull());
    CostingRequest material = averageRequest();
    // With this flag the shortage of 3 KG is valued like any other quantity: -3 at the average
    // price of 1 gives -3.
    material.valuesShortStock = true;
    rows = averageRows(sums, cards, material);
    EXPECT_DOUBLE_EQ(rows[1]["ALISTUTARI"].toDouble(), -3);
}

// Builds a line of item "MN" in which the date, quantity, unit and prices vary while the other
// fields stay the same. It serves for layers and exits alike, since remainingLayers() tells them
// apart by the list they come in. The date must be written as dd.MM.yyyy, or QDate::fromString()
// gives an invalid date.
FifoLine fifo(const char* date, double quantity, const char* unit = "KG", double price = 0,
              double foreign = 0) {
    return {"MN",  "MANDALİNA", QDate::fromString(date, "dd.MM.yyyy"), 10, 1, 1, unit, quantity,
            price, foreign};
}

// The date of an exit does not limit which layers it may take: an exit of January still consumes a
// layer of March. What counts is the total going out against the layers from the oldest on. In the
// first case 12 empties the layer of 10 and takes 2 of the next, leaving 8.
TEST(RemainingLayers, exitsConsumeTheOldestLayersFirstInMainUnits) {
    const stock::CardUnits units = mandarin().units;
    using Lines = std::vector<FifoLine>;
    // The crate case shows the conversion both ways. 2 KASA are 40 KG, an exit of 30 KG leaves 10
    // KG, and the layer reports that as 0.5 KASA. The later layer of 50 KG is not touched. A layer
    // in TON passes through whole, and the exit moves on to the next layer.
    const struct {
        const char* name;
        Lines layers;
        Lines exits;
        std::vector<std::pair<double, const char*>> left;  // quantity and unit of each remaining layer
    } cases[] = {
        {"two layers, one exit",
         {fifo("01.03.2025", 10), fifo("01.04.2025", 10)},
         {fifo("02.05.2025", 12)},
         {{8, "KG"}}},
        {"exits before any entry still consume",
         {fifo("01.03.2025", 10)},
         {fifo("01.01.2025", 4)},
         {{6, "KG"}}},
        {"exits beyond the layers are ignored", {fifo("01.03.2025", 10)}, {fifo("02.03.2025", 15)}, {}},
        {"an exit equal to the layer empties it",
         {fifo("01.03.2025", 10), fifo("02.03.2025", 1)},
         {fifo("03.03.2025", 10)},
         {{1, "KG"}}},
        {"a layer of nothing is dropped",
         {fifo("01.03.2025", 0), fifo("02.03.2025", 5)},
         {fifo("03.03.2025", 2)},
         {{3, "KG"}}},
        {"crates consume in main units and keep their own unit",
         {fifo("01.03.2025", 2, "KASA"), fifo("02.03.2025", 50)},
         {fifo("03.03.2025", 30)},
         {{0.5, "KASA"}, {50, "KG"}}},
        {"an exit in crates takes kilograms",
         {fifo("01.03.2025", 50)},
         {fifo("03.03.2025", 1, "KASA")},
         {{30, "KG"}}},
        {"an exit in an unknown unit consumes nothing",
         {fifo("01.03.2025", 5)},
         {fifo("03.03.2025", 5, "TON")},
         {{5, "KG"}}},
        {"a layer in an unknown unit is not consumed",
         {fifo("01.03.2025", 5, "TON"), fifo("02.03.2025", 5)},
         {fifo("03.03.2025", 2)},
         {{5, "TON"}, {3, "KG"}}},
        {"several exits",
         {fifo("01.03.2025", 3), fifo("02.03.2025", 3), fifo("03.03.2025", 3)},
         {fifo("04.03.2025", 2), fifo("05.03.2025", 2), fifo("06.03.2025", 3)},
         {{2, "KG"}}},
    };
    for (const auto& c : cases) {
        const Lines left = remainingLayers(c.layers, c.exits, units);
        // The count is asserted first because the loop indexes c.left by the positions of the
        // result.
        ASSERT_EQ(left.size(), c.left.size()) << c.name;
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_DOUBLE_EQ(left[i].quantity, c.left[i].first) << c.name;
            EXPECT_EQ(left[i].unit, c.left[i].second) << c.name;
        }
    }
}

// Half a KASA at 100 is 50 and 50 KG at 6 are 300, so the value is 350 over 10 + 50 = 60 KG. The
// price of a layer applies to the unit of that layer, so it is multiplied before any conversion.
// The TON layer, in a unit the card lacks, adds neither quantity nor value.
TEST(FifoRows, theRemainingLayersAreValuedAtTheirOwnLinePrices) {
    const Cards cards{{"MN", mandarin()}};
    const std::vector<FifoLine> left{fifo("01.03.2025", 0.5, "KASA", 100, 10),
                                     fifo("02.03.2025", 50, "KG", 6, 0.5),
                                     fifo("03.03.2025", 4, "TON", 1000, 100)};
    // The price basis decides the selling price only: 9 from the list and not the average 8. The
    // buying side comes from the layers themselves, whatever the card says.
    CostingRequest request = averageRequest(0, PriceBasis::List);
    // In KASA the 60 KG become 3, the cost per unit 350/3 and the selling price 9 * 20 = 180,
    // while the value stays 350. On the card basis the foreign prices of the lines are used: 0.5 *
    // 10 + 50 * 0.5 = 30, which is 0.5 per KG.
    const struct {
        int unit;
        CurrencyBasis currency;
        double left;
        double value;
        double unitCost;
        const char* type;
        double sell;
    } cases[] = {
        {0, CurrencyBasis::Local, 60, 350, 350.0 / 60, "YTL", 9},
        {1, CurrencyBasis::Local, 3, 350, 350.0 / 3, "YTL", 180},
        {0, CurrencyBasis::Card, 60, 30, 0.5, "USD", 0.9},
    };
    for (const auto& c : cases) {
        request.unit = c.unit;
        request.currency = c.currency;
        const auto rows = fifoRows(left, cards, request);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0]["KALAN"].toDouble(), c.left) << c.unit;
        // A FIFO row shows what remains as its entries and zero as its exits, since consumption
        // has already been taken off the layers.
        EXPECT_DOUBLE_EQ(rows[0]["GIRISLER"].toDouble(), c.left) << c.unit;
        EXPECT_EQ(rows[0]["CIKISLAR"].toDouble(), 0);
        EXPECT_DOUBLE_EQ(rows[0]["ALISTUTARI"].toDouble(), c.value) << c.unit;
        EXPECT_DOUBLE_EQ(rows[0]["ALISFIYATI"].toDouble(), c.unitCost) << c.unit;
        EXPECT_EQ(rows[0]["DOVIZTURU"].toString(), c.type);
        EXPECT_DOUBLE_EQ(rows[0]["SATISFIYATI"].toDouble(), c.sell) << c.unit;
        EXPECT_DOUBLE_EQ(rows[0]["SATISTUTARI"].toDouble(), c.sell * c.left) << c.unit;
    }
}

// ---- against the database ----

class CostingDbTest : public ::testing::Test {
  protected:
    // Runs before each test, so each one starts with empty line tables and a single card, "MN".
    // That card has KG and a KASA of 20 but no third unit, unlike mandarin(). Tests that need more
    // items add their own cards.
    void SetUp() override {
        zitra::testing::clearTables({"stok", "stkdet", "irsstkdet"});
        // Local average prices are 5 and 8, list prices 4 and 9. They differ so that the figures
        // in a result show which basis was used.
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, ORTALISFIYATI, "
            "ORTSATISFIYATI, "
            "ALISFIYAT, SFIYAT1, DOVIZTURU) VALUES (?, 'MN', 'MANDALİNA', 'KG', 'KASA', 20, 5, 8, 4, 9, "
            "'USD')",
            {costingCompany()});
    }
    // A line of one of the two line tables; a dispatch-note line is dated `date` on its dispatch date.
    void line(const char* table, int type, const QDate& date, const char* unit, double quantity,
              double price = 0, double invoice = 0, const char* code = "MN", QVariant supplier = 0.0,
              double warehouse = 1, double foreignPrice = 0) {
        // A dispatch-note row has one more column, its dispatch date. The column name, the
        // placeholder and the bound value must be added together, or the values after it would
        // slip into the wrong columns. Both dates get the same day.
        const bool dispatch = QByteArray(table) == "irsstkdet";
        // A non-zero `invoice` goes into FATNO and marks a dispatch note as already invoiced; the
        // default 0 leaves it open. An empty QVariant as supplier is stored as NULL, which is not
        // the same row as one holding the default 0.
        db.exec(QStringLiteral(
                    "INSERT INTO %1 (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, %2 MALKODU, MALADI, BIRIMI, "
                    "MIKTAR, FIYATI, DOVIZFIYATI, FATNO, Uretici, DEPOKODU) VALUES (?, ?, ?, 1, ?, %3 ?, "
                    "'MANDALİNA', ?, ?, ?, ?, ?, ?, ?)")
                    .arg(table, dispatch ? "IRSTAR," : "", dispatch ? "?," : ""),
                dispatch ? QVariantList{costingCompany(), type, ++number, date, date, code, unit, quantity,
                                        price, foreignPrice, invoice, supplier, warehouse}
                         : QVariantList{costingCompany(), type, ++number, date, code, unit, quantity, price,
                                        foreignPrice, invoice, supplier, warehouse});
    }
    // The fixture holds a reference and not a database of its own, so whatever a test sets on the
    // connection, such as a statement hook, has to be taken off again by that test.
    db::Database& db = zitra::testing::testDatabase();
    // Last document number used. line() raises it before each insert, so each line is a document
    // of its own with line number 1. Tests set it directly when the stored order or equal numbers
    // matter.
    int number = 0;
};

// The entries are 100 KG + 1 KASA = 120 and the exits 4 KASA = 80. Counting the transfer, the
// invoiced note or the line of 2024 would move one of these figures, so each exclusion is tested
// by the same two sums. The 40 left are worth 200 at 5 and 320 at 8.
TEST_F(CostingDbTest, averageCostingCountsOpenDispatchNotesAndNeitherTransfersNorInvoicedOnes) {
    const QDate day(2025, 3, 1);
    line("stkdet", 10, day, "KG", 100);
    line("stkdet", 224, day, "KASA", 1);
    line("stkdet", 20, day, "KASA", 4);
    line("stkdet", 233, day, "KG", 30);
    line("irsstkdet", 222, day, "KASA", 1, 0, 12);        // invoiced: counted through its invoice
    line("stkdet", 10, QDate(2024, 12, 31), "KG", 1000);  // before the period
    CostingResult result = averageCosting(db, averageRequest());
    ASSERT_TRUE(result.linesFound);
    ASSERT_EQ(result.data.size(), 1u);
    EXPECT_DOUBLE_EQ(result.data[0]["GIRISLER"].toDouble(), 120);
    EXPECT_DOUBLE_EQ(result.data[0]["CIKISLAR"].toDouble(), 80);
    EXPECT_DOUBLE_EQ(result.data[0]["ALISTUTARI"].toDouble(), 200);
    EXPECT_DOUBLE_EQ(result.data[0]["SATISTUTARI"].toDouble(), 320);
    // Rows of one currency add up to one total row, which carries the same currency name as the
    // rows, here the empty one.
    ASSERT_EQ(result.totals.size(), 1u);
    EXPECT_EQ(result.totals[0]["DOVIZTURU"].toString(), "");
    EXPECT_DOUBLE_EQ(result.totals[0]["KALAN"].toDouble(), 40);
    EXPECT_DOUBLE_EQ(result.totals[0]["ALISTUTARI"].toDouble(), 200);

    line("irsstkdet", 222, day, "KASA", 1);  // still open
    // Asked in KASA this time: 6 in, and the open note raises the exits from 4 to 5. One crate is
    // left, worth 20 * 5 = 100.
    result = averageCosting(db, averageRequest(1));
    EXPECT_DOUBLE_EQ(result.data[0]["CIKISLAR"].toDouble(), 5);
    EXPECT_DOUBLE_EQ(result.data[0]["KALAN"].toDouble(), 1);
    EXPECT_DOUBLE_EQ(result.data[0]["ALISTUTARI"].toDouble(), 100);
}

// A long period is read by scanning the lines, a short one by their date, a range of few items as the
// server chooses, a range of most items as though there were none; each read gives the same sums.
TEST_F(CostingDbTest, theReadOfTheLinesFollowsThePeriodsShareOfTheDatedLines) {
    // Fifteen more cards, K01 to K15, give the item ranges a size to be judged by. "MN" to "MN"
    // covers one card, while "0" to "ZZ" covers them all.
    for (int n = 1; n <= 15; ++n)
        db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, ?, 'KART', 'KG')",
                {costingCompany(), QStringLiteral("K%1").arg(n, 2, 10, QChar('0'))});
    // Twelve entries of 10 and twelve exits of 4 give 120 and 48 for the year, and 10 and 4 for
    // any single month.
    for (int month = 1; month <= 12; ++month) {
        line("stkdet", 10, QDate(2025, month, 1), "KG", 10);
        line("stkdet", 20, QDate(2025, month, 15), "KG", 4);
    }
    // An item with lines but no card. It lies in the period and in the wide item range, yet must
    // not change the sums of "MN".
    line("stkdet", 10, QDate(2025, 3, 1), "KG", 5, 0, 0, "ZZ");
    QStringList reads;
    // The hook sees each statement the costing runs. Both conditions are needed to keep just the
    // read that sums the lines by kind, so that exactly one is expected per costing.
    db.setStatementHook([&reads](const QString& sql, const QVariantList&) {
        if (sql.contains(QLatin1String("FROM stkdet")) && sql.contains(QLatin1String("FISTUR IN")))
            reads << sql;
    });
    // Of the 25 dated lines the full year holds all, March three and 2024 none. The first is read
    // through the primary key, the other two through the date index. The narrow item range names
    // no index even though the period is the whole year; the wide one behaves as if no range had
    // been given.
    const struct {
        QDate from, to;
        const char* stock;
        const char* stockTo;
        const char* access;  // the index the read names, or none
        double entries, exits;
    } cases[] = {
        {QDate(2025, 1, 1), QDate(2025, 12, 31), "", "", "FORCE INDEX (PRIMARY)", 120, 48},
        {QDate(2025, 3, 1), QDate(2025, 3, 31), "", "", "FORCE INDEX (ix_stkdet_sirkod_fistar)", 10, 4},
        {QDate(2024, 1, 1), QDate(2024, 12, 31), "", "", "FORCE INDEX (ix_stkdet_sirkod_fistar)", 0, 0},
        {QDate(2025, 1, 1), QDate(2025, 12, 31), "MN", "MN", "", 120, 48},
        {QDate(2025, 1, 1), QDate(2025, 12, 31), "0", "ZZ", "FORCE INDEX (PRIMARY)", 120, 48},
        {QDate(2025, 3, 1), QDate(2025, 3, 31), "0", "ZZ", "FORCE INDEX (ix_stkdet_sirkod_fistar)", 10, 4},
    };
    for (const auto& c : cases) {
        // Emptied for each case, or the count of one below would include the reads of the cases
        // before.
        reads.clear();
        CostingRequest request = averageRequest();
        request.from = c.from;
        request.to = c.to;
        request.stock = {QString::fromLatin1(c.stock), QString::fromLatin1(c.stockTo)};
        const CostingResult result = averageCosting(db, request);
        ASSERT_EQ(reads.size(), 1) << c.from.toString().toStdString();
        // An empty string in the table means that no index may be forced, so the check turns round
        // and looks for the absence of a hint.
        if (*c.access)
            EXPECT_TRUE(reads[0].contains(QLatin1String(c.access))) << reads[0].toStdString();
        else
            EXPECT_FALSE(reads[0].contains(QLatin1String("FORCE INDEX"))) << reads[0].toStdString();
        // The zeros also stand for a result without a row for "MN", as in the case of 2024, where
        // no line is found.
        double entries = 0, exits = 0;
        for (const QVariantMap& row : result.data)
            if (row["KODU"].toString() == "MN") {
                entries = row["GIRISLER"].toDouble();
                exits = row["CIKISLAR"].toDouble();
            }
        EXPECT_DOUBLE_EQ(entries, c.entries) << c.from.toString().toStdString();
        EXPECT_DOUBLE_EQ(exits, c.exits) << c.from.toString().toStdString();
    }
    // The hook refers to the local list `reads`, so it has to be removed before the test ends and
    // the list is gone.
    db.setStatementHook({});
}

// linesFound and an empty result are separate answers. A period with just a transfer has lines but
// nothing to list, while a day without lines reports false. A caller can tell the two apart only
// through the flag.
TEST_F(CostingDbTest, onlyATransferFoundIsALineButNoItem) {
    line("stkdet", 233, QDate(2025, 3, 1), "KG", 30);
    const CostingResult result = averageCosting(db, averageRequest());
    EXPECT_TRUE(result.linesFound);
    EXPECT_TRUE(result.data.empty());
    EXPECT_FALSE(averageCosting(db,
                                [] {
                                    CostingRequest r = averageRequest();
                                    r.from = r.to = QDate(2026, 1, 1);
                                    return r;
                                }())
                     .linesFound);
}

TEST_F(CostingDbTest, rangesFilterOnlyWithBothBoundsAndAnEmptySupplierCountsAsZero) {
    const QDate day(2025, 3, 1);
    // The supplier is passed as an empty QVariant, because the default of line() would store a
    // real zero and leave the NULL case untested.
    line("stkdet", 10, day, "KG", 10, 0, 0, "MN", QVariant());  // no supplier
    line("stkdet", 10, day, "KG", 5, 0, 0, "MN", 7.0, 2);
    // The two lines hold 10 and 5. The range 0 to 999999999 gives 15 only if the line without a
    // supplier counts as zero, and 0 to 0 finds that line alone. With just a lower bound of 1 the
    // sum is still 15; were it applied, only the 5 of supplier 7 would remain.
    const struct {
        report_form::Range supplier;
        report_form::Range warehouse;
        double in;
    } cases[] = {
        {{"0", "999999999"}, {}, 15}, {{"7", "7"}, {}, 5},
        {{"1", ""}, {}, 15},  // one bound: no filter
        {{}, {"2", "2"}, 5},          {{"0", "0"}, {"1", "1"}, 10},
    };
    for (const auto& c : cases) {
        CostingRequest request = averageRequest();
        request.supplier = c.supplier;
        request.warehouse = c.warehouse;
        const CostingResult result = averageCosting(db, request);
        ASSERT_EQ(result.data.size(), 1u) << c.supplier.from.toStdString();
        EXPECT_DOUBLE_EQ(result.data[0]["GIRISLER"].toDouble(), c.in) << c.supplier.from.toStdString();
    }
}

TEST_F(CostingDbTest, fifoCostingReadsLayersAndExitsOfEachItemApart) {
    CostingRequest request = averageRequest(0, PriceBasis::List);
    // Here the kinds of the dispatch notes stand in the first two lists as well, so a line of such
    // a kind in the documents' table counts too. No kind is named as a transfer.
    request.kinds = {{200, 15, 10, 21, 219, 220, 223, 224, 229, 232},
                     {11, 20, 100, 222, 221, 225, 226, 227, 228},
                     {},
                     {220, 223},
                     {222, 221}};
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, 'AA', 'AYVA', 'KG')", {costingCompany()});
    line("stkdet", 10, QDate(2025, 3, 1), "KG", 10, 5);
    line("stkdet", 10, QDate(2025, 4, 1), "KG", 10, 7);
    line("stkdet", 20, QDate(2025, 5, 2), "KG", 12);
    line("stkdet", 20, QDate(2025, 5, 2), "KG", 3, 0, 0, "AA");  // another item's exit
    line("irsstkdet", 222, QDate(2025, 5, 3), "KG", 1, 0, 12);   // invoiced
    CostingResult result = fifoCosting(db, request);
    // One row only: "AA" has an exit but no layer, so nothing of it remains to be listed. Its 3 KG
    // must not be taken from "MN" either, which would leave 5 in place of 8.
    ASSERT_EQ(result.data.size(), 1u);
    // The exit of 12 uses up the 10 at 5 and 2 of the 10 at 7. The remaining 8 are worth 56, hence
    // 7 per KG. The invoiced note would have lowered the rest to 7.
    EXPECT_DOUBLE_EQ(result.data[0]["KALAN"].toDouble(), 8);
    EXPECT_DOUBLE_EQ(result.data[0]["ALISTUTARI"].toDouble(), 56);
    EXPECT_DOUBLE_EQ(result.data[0]["ALISFIYATI"].toDouble(), 7);
    EXPECT_EQ(result.data[0]["DOVIZTURU"].toString(), "YTL");
    ASSERT_EQ(result.totals.size(), 1u);
    EXPECT_EQ(result.totals[0]["DOVIZTURU"].toString(), "YTL");

    // The open note takes exactly the 8 that were left. The item then disappears from the rows,
    // while linesFound stays true because the lines themselves are still there.
    line("irsstkdet", 222, QDate(2025, 5, 3), "KG", 8);  // open: takes the rest
    result = fifoCosting(db, request);
    EXPECT_TRUE(result.linesFound);
    EXPECT_TRUE(result.data.empty());
}

// The lines of many items come in the order of their keys, mixed: each item's exits consume its own oldest
// layers, the dispatch notes' layers and exits among its documents' by date; a kind named on both sides is a
// layer and an exit.
TEST_F(CostingDbTest, fifoCostingTakesEachItemsLinesInDateOrderWhateverOrderTheyAreStoredIn) {
    CostingRequest request = averageRequest(0, PriceBasis::List);
    // Kind 15 stands among both entries and exits, so a single stored line is read once as a layer
    // and once as an exit.
    request.kinds = {{10, 15}, {20, 15}, {}, {220}, {222}};
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, 'AA', 'AYVA', 'KG')", {costingCompany()});
    // Stored with falling document numbers, so the newest layer comes first in the key's order.
    number = 100;
    const auto later = [this](int type, const QDate& date, double quantity, double price, const char* code,
                              const char* table = "stkdet") {
        // line() adds one before it writes, so taking off two lowers the number by one per call:
        // 99, 98, 97 and so on.
        number -= 2;
        line(table, type, date, "KG", quantity, price, 0, code);
    };
    later(10, QDate(2025, 4, 1), 10, 7, "MN");
    later(10, QDate(2025, 4, 1), 4, 9, "AA");
    later(20, QDate(2025, 5, 2), 12, 0, "MN");
    // Dated between the two document layers of "MN". It must be consumed second, although it comes
    // from the other table.
    later(220, QDate(2025, 3, 15), 5, 6, "MN", "irsstkdet");
    later(10, QDate(2025, 3, 1), 10, 5, "MN");
    later(222, QDate(2025, 3, 20), 1, 0, "AA", "irsstkdet");
    later(15, QDate(2025, 2, 1), 6, 3, "AA");
    const CostingResult result = fifoCosting(db, request);
    ASSERT_EQ(result.data.size(), 2u);
    // AYVA: 6 at 3 entered and left again by its own kind, 4 at 9, one taken by the open dispatch note.
    EXPECT_EQ(result.data[0]["KODU"].toString(), "AA");
    EXPECT_DOUBLE_EQ(result.data[0]["KALAN"].toDouble(), 3);
    EXPECT_DOUBLE_EQ(result.data[0]["ALISTUTARI"].toDouble(), 27);
    // MANDALİNA: layers of 10 at 5 (1 March), 5 at 6 (the note of 15 March), 10 at 7 (1 April); 12 go out.
    EXPECT_EQ(result.data[1]["KODU"].toString(), "MN");
    EXPECT_DOUBLE_EQ(result.data[1]["KALAN"].toDouble(), 13);
    // The 12 going out take the whole layer of 10 and 2 of the note's 5, so the value is 18 + 70 =
    // 88. Consuming in stored order would start with the layer at 7 and give another value.
    EXPECT_DOUBLE_EQ(result.data[1]["ALISTUTARI"].toDouble(), 3 * 6 + 10 * 7);
}

TEST_F(CostingDbTest, fifoCostingOfCratesAndKilograms) {
    CostingRequest request = averageRequest(0, PriceBasis::List);
    request.kinds = {{10, 224}, {20, 225}, {}, {}, {}};
    // 2 KASA are 40 KG. The exit of 30 KG leaves half a crate, worth 50 at 100 per crate, and the
    // 50 KG at 6 add 300. That makes 60 KG for 350.
    line("stkdet", 10, QDate(2025, 3, 1), "KASA", 2, 100);
    line("stkdet", 224, QDate(2025, 3, 2), "KG", 50, 6);
    line("stkdet", 225, QDate(2025, 3, 3), "KG", 30);
    const CostingResult result = fifoCosting(db, request);
    ASSERT_EQ(result.data.size(), 1u);
    EXPECT_DOUBLE_EQ(result.data[0]["KALAN"].toDouble(), 60);
    EXPECT_DOUBLE_EQ(result.data[0]["ALISTUTARI"].toDouble(), 350);
    // 350/60 has no short decimal form, so it is compared with a tolerance that fits the four
    // decimals written here.
    EXPECT_NEAR(result.data[0]["ALISFIYATI"].toDouble(), 5.8333, 1e-4);
    EXPECT_FALSE(fifoCosting(db,
                             [&] {
                                 CostingRequest r = request;
                                 r.from = r.to = QDate(2026, 1, 1);
                                 return r;
                             }())
                     .linesFound);
}

// A document's line and a dispatch note's line alike in date, kind, number and line: the document's layer is
// the older, so the exit consumes it first.
TEST_F(CostingDbTest, fifoCostingConsumesADocumentsLayerBeforeADispatchNotesOneAlikeInEveryKey) {
    CostingRequest request = averageRequest(0, PriceBasis::List);
    // Kind 220 is an entry in both tables, which lets the two layers agree in kind as well as in
    // date.
    request.kinds = {{10, 220}, {20}, {}, {220}, {}};
    const QDate day(2025, 3, 1);
    // Set to 40 before each of the two calls, so that both lines get number 41. They can share it
    // because they lie in different tables.
    number = 40;
    line("stkdet", 220, day, "KG", 10, 5);
    number = 40;
    line("irsstkdet", 220, day, "KG", 10, 7);
    line("stkdet", 20, day.addDays(1), "KG", 10);
    const CostingResult result = fifoCosting(db, request);
    ASSERT_EQ(result.data.size(), 1u);
    EXPECT_DOUBLE_EQ(result.data[0]["KALAN"].toDouble(), 10);
    // What is left shows which layer went first: 10 at 7 are 70. Had the dispatch note's layer
    // been consumed before the document's, 10 at 5 would remain, worth 50.
    EXPECT_DOUBLE_EQ(result.data[0]["ALISTUTARI"].toDouble(), 70);
}

// Lines of two items in crates, kilograms and a unit neither card has, mixed: each item's lines are measured
// by its own card's units, an item without crates neither consumes nor counts its crate lines.
TEST_F(CostingDbTest, fifoCostingMeasuresEachItemsLinesByItsOwnCardsUnits) {
    CostingRequest request = averageRequest(0, PriceBasis::List);
    request.kinds = {{10}, {20}, {}, {}, {}};
    // This card names KG only. The same word KASA is thus a known unit for "MN" and an unknown one
    // for "AA".
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, 'AA', 'AYVA', 'KG')", {costingCompany()});
    line("stkdet", 10, QDate(2025, 3, 1), "KASA", 1, 100);  // 20 KG
    line("stkdet", 10, QDate(2025, 3, 1), "KASA", 2, 50, 0, "AA");
    line("stkdet", 10, QDate(2025, 3, 2), "KG", 10, 6);
    line("stkdet", 10, QDate(2025, 3, 2), "KG", 4, 9, 0, "AA");
    line("stkdet", 10, QDate(2025, 3, 3), "KASA", 1, 120);
    line("stkdet", 20, QDate(2025, 3, 4), "KG", 25);
    // Neither consumes anything nor stops the costing: TON is not on the card of "MN", so only the
    // 25 KG of the exit before it count.
    line("stkdet", 20, QDate(2025, 3, 5), "TON", 3);
    line("stkdet", 20, QDate(2025, 3, 4), "KASA", 1, 0, 0, "AA");
    line("stkdet", 20, QDate(2025, 3, 5), "KG", 1, 0, 0, "AA");
    const CostingResult result = fifoCosting(db, request);
    ASSERT_EQ(result.data.size(), 2u);
    EXPECT_EQ(result.data[0]["KODU"].toString(), "AA");
    // Of "AA" only the lines in KG take part: 4 at 9 less 1 leaves 3, worth 27. Using the crate of
    // "MN" for it would turn its 2 KASA into 40 KG.
    EXPECT_DOUBLE_EQ(result.data[0]["KALAN"].toDouble(), 3);
    EXPECT_DOUBLE_EQ(result.data[0]["ALISTUTARI"].toDouble(), 27);
    // MANDALİNA: the first crate and 5 of the 10 KG go out; 5 KG at 6 and the second crate (20 KG) at 120.
    EXPECT_EQ(result.data[1]["KODU"].toString(), "MN");
    EXPECT_DOUBLE_EQ(result.data[1]["KALAN"].toDouble(), 25);
    EXPECT_DOUBLE_EQ(result.data[1]["ALISTUTARI"].toDouble(), 150);
}

// Items of the documents' and of the open dispatch notes' sums come in code order, one row each, whichever of
// the two reads holds them.
TEST_F(CostingDbTest, theAverageCostingListsTheItemsOfBothReadsInCodeOrder) {
    // The two codes with Turkish letters settle what code order means. Ü comes before Ş by
    // character code, whereas the Turkish alphabet has them the other way round, so a sort by
    // language would fail the test.
    for (const char* code : {"AA", "AB", "ÜZ", "ŞA"})
        db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, ?, 'KART', 'KG')",
                {costingCompany(), QString::fromUtf8(code)});
    const QDate day(2025, 3, 1);
    // "MN" is in both reads and must be merged into one row: 3 + 4 = 7 in and 1 out. "AB" and "ÜZ"
    // come from dispatch notes alone, "AA" and "ŞA" from documents alone. The lines are inserted
    // out of order so that the sorting is the costing's own work.
    const struct {
        const char* table;
        int type;
        const char* code;
        double quantity;
    } lines[] = {{"stkdet", 10, "ŞA", 6},     {"irsstkdet", 220, "AB", 2}, {"stkdet", 10, "MN", 3},
                 {"irsstkdet", 220, "MN", 4}, {"irsstkdet", 222, "MN", 1}, {"irsstkdet", 220, "ÜZ", 5},
                 {"stkdet", 10, "AA", 1}};
    for (const auto& l : lines) line(l.table, l.type, day, "KG", l.quantity, 0, 0, l.code);
    const CostingResult result = averageCosting(db, averageRequest());
    QStringList codes;
    for (const QVariantMap& row : result.data) codes << row["KODU"].toString();
    EXPECT_EQ(codes, QStringList({"AA", "AB", "MN", "ÜZ", "ŞA"}));
    ASSERT_EQ(result.data.size(), 5u);
    EXPECT_DOUBLE_EQ(result.data[2]["GIRISLER"].toDouble(), 7);
    EXPECT_DOUBLE_EQ(result.data[2]["CIKISLAR"].toDouble(), 1);
    EXPECT_DOUBLE_EQ(result.data[3]["KALAN"].toDouble(), 5);
    EXPECT_DOUBLE_EQ(result.data[4]["KALAN"].toDouble(), 6);
}

// The cards of a list of codes, picked out of all the company's cards when the list holds many of them and
// looked up by their codes when it holds few: every value of each listed card, no card that is not listed,
// nothing for a code without a card, nothing of another company's card of a listed code.
TEST_F(CostingDbTest, theCardsOfALongListOfCodesAreReadAlikeOutOfAllCardsAndByTheirCodes) {
    // Fills many cards with one statement from the server's sequence table, which ends at 4000.
    // Each price is the card's number plus its own offset, so a value read from the wrong column
    // or card is noticed. Cards with an odd number get an empty third unit with factor 0.
    const auto addCards = [this](const QString& owner, int first, int last) {
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, "
            "`3BIRIMMIKTAR`, DOVIZTURU, ORTALISFIYATI, ORTSATISFIYATI, ORTALISFIYATIDVZ, "
            "ORTSATISFIYATIDVZ, ALISFIYAT, SFIYAT1, USDALIS, USDSATIS) SELECT ?, CONCAT('K', LPAD(seq, 5, "
            "'0')), 'KART', 'KG', 'KASA', seq, IF(seq MOD 2 = 0, 'KOLI', ''), IF(seq MOD 2 = 0, 100, 0), "
            "'EUR', seq + 0.25, seq + 0.5, seq + 0.75, seq + 1, seq + 2, seq + 3, seq + 4, seq + 5 "
            "FROM seq_1_to_4000 WHERE seq BETWEEN ? AND ?",
            {owner, first, last});
    };
    addCards(costingCompany(), 1, 800);
    addCards(QStringLiteral("998"), 1, 800);
    // The other company has the same codes, so its cards are made to differ in currency and
    // average price. Otherwise a card taken from the wrong company would look right.
    db.exec("UPDATE stok SET DOVIZTURU = 'GBP', ORTALISFIYATI = 99 WHERE SIRKOD = '998'");
    QStringList codes;
    for (int n = 1; n <= 600; ++n) codes << QStringLiteral("K%1").arg(n, 5, 10, QChar('0'));
    codes << QStringLiteral("YOK");
    QStringList reads;
    db.setStatementHook([&reads](const QString& sql, const QVariantList&) {
        if (sql.contains(QLatin1String("FROM stok")))
            reads << sql;
    });
    // The list of 601 codes is first compared with 801 cards, MN's included, and then with 4001.
    // The cases build on each other, since the cards added for the second one stay, so their order
    // must be kept.
    const struct {
        int moreCards;  // added before the read: the list becomes a smaller share of the company's cards
        qsizetype statements;
        bool byCodes;
    } cases[] = {{0, 2, false}, {3200, 3, true}};
    for (const auto& c : cases) {
        if (c.moreCards > 0)
            addCards(costingCompany(), 801, 800 + c.moreCards);
        // Cleared after the cards are added and right before the read, so that only the statements
        // of readCards() are counted.
        reads.clear();
        const Cards cards = readCards(db, costingCompany(), codes);
        const std::string label = c.byCodes ? "by codes" : "out of all cards";
        ASSERT_EQ(reads.size(), c.statements) << label;
        // The last statement is the one looked at, to see whether it names the codes or goes
        // through all the company's cards.
        EXPECT_EQ(reads.back().contains(QLatin1String("KODU IN")), c.byCodes) << label;
        for (const QString& read : reads)
            if (read.contains(QLatin1String("KODU"))) {
                EXPECT_TRUE(read.contains(QLatin1String("FORCE INDEX (PRIMARY)"))) << read.toStdString();
            }
        ASSERT_EQ(cards.size(), 600) << label;
        EXPECT_FALSE(cards.contains("MN")) << label;
        EXPECT_FALSE(cards.contains("YOK")) << label;
        EXPECT_FALSE(cards.contains("K00601")) << label;
        // The first and last listed cards and one between. 1 and 347 are odd and have no third
        // unit, 600 is even and has a KOLI of 100, so both shapes of a card are checked.
        for (int n : {1, 347, 600}) {
            const CardValues card = cards.value(QStringLiteral("K%1").arg(n, 5, 10, QChar('0')));
            EXPECT_EQ(card.units[0].name, "KG") << label << n;
            EXPECT_DOUBLE_EQ(card.units[0].factor, 1) << label << n;
            EXPECT_EQ(card.units[1].name, "KASA") << label << n;
            EXPECT_DOUBLE_EQ(card.units[1].factor, n) << label << n;
            EXPECT_EQ(card.units[2].name, n % 2 == 0 ? "KOLI" : "") << label << n;
            EXPECT_DOUBLE_EQ(card.units[2].factor, n % 2 == 0 ? 100 : 0) << label << n;
            EXPECT_EQ(card.currency, "EUR") << label << n;
            const double values[] = {card.averageBuy,         card.averageSell, card.averageBuyForeign,
                                     card.averageSellForeign, card.listBuy,     card.listSell,
                                     card.foreignBuy,         card.foreignSell};
            // In the same order as the fields above and as the price columns in addCards(). A
            // price added to one of the three has to be added to the others at the same place.
            const double expected[] = {n + 0.25, n + 0.5, n + 0.75, n + 1.0,
                                       n + 2.0,  n + 3.0, n + 4.0,  n + 5.0};
            for (int i = 0; i < 8; ++i)
                EXPECT_DOUBLE_EQ(values[i], expected[i]) << label << n << " value " << i;
        }
    }
    // Removed for the same reason as in the test of the line reads: the hook must not outlive the
    // list it writes to.
    db.setStatementHook({});
}

}  // namespace
}  // namespace zitra::stock_reports
