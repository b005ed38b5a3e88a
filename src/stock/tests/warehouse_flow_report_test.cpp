/*
 * Checks the warehouse flow report, which gathers movements from several tables and sums them for
 * each item. Each test inserts movements through the fixture's helpers, all on one day, then runs
 * collectStockMovements and summariseStockMovements in turn through report and compares the
 * resulting maps. The cards created in SetUp supply units, conversion factors and prices. Expected
 * figures depend on the warehouse asked for, so several tests run the same rows through a table of
 * warehouses.
 */
#include "stock/warehouse_flow_report.h"

#include <gtest/gtest.h>

#include "stock_test_support.h"
#include "testing/test_database.h"

namespace zitra::stock {

using test::company;

namespace {

const QDate kFlowDay(2024, 5, 10);
// Passed as the warehouse to ask for all of them together.
constexpr double kAll = -1;

// Movements of every source around a few cards: 100 (KG, KASA of 12, ADET of 0.5), 200 (ADET) and 300 (KG).
class WarehouseFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables(
            {"stok", "stkdet", "irsstkdet", "kantargiris", "kasagiriscikis", "yuklemedetay"});
        // Each factor tells how many main units one of the other unit holds: a KASA is 12 KG and
        // an ADET 0.5 KG. The last two values are the purchase price 2.5 and the sale price 4.
        card("100", "KG", "KASA", 12, "ADET", 0.5, 2.5, 4);
        card("200", "ADET", "", 0, "", 0, 1, 3);
        card("300", "KG", "", 0, "", 0, 10, 20);
    }

    void card(const char* code, const char* unit, const char* unit2, double factor2, const char* unit3,
              double factor3, double purchase, double sale) {
        // The backticks are needed because these column names begin with a digit.
        db.exec(QStringLiteral(
                    "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, "
                    "`3BIRIMMIKTAR`, ALISFIYAT, SFIYAT1TEMP) VALUES (?, ?, 'KART', ?, ?, ?, ?, ?, ?, ?)"),
                {company(), code, unit, unit2, factor2, unit3, factor3, purchase, sale});
    }

    // In these tests type 10 counts as an entry, 20 as an exit and 233 as a transfer. The entry
    // warehouse matters for transfers, and a null sirkod means the test company.
    void line(double type, const char* code, const char* unit, double quantity, double amount = 0,
              double warehouse = 1, double entryWarehouse = 0, double discount = 0,
              const char* sirkod = nullptr) {
        db.exec(QStringLiteral(
                    "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, "
                    "MIKTAR, TUTAR, TOPLAMISKONTOTUTARI, DEPOKODU, GIRISDEPOKODU) "
                    "VALUES (?, ?, 1, ?, ?, ?, 'SATIR', ?, ?, ?, ?, ?, ?)"),
                {sirkod ? QString::fromLatin1(sirkod) : company(), type, ++sira, kFlowDay, code, unit,
                 quantity, amount, discount, warehouse, entryWarehouse});
    }

    // The unit is always KG and the amount twice the quantity. An invoice number of 0 marks a line
    // not yet invoiced.
    void dispatchLine(double type, const char* code, double quantity, double invoice, double warehouse = 1) {
        db.exec(QStringLiteral(
                    "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSTAR, MALKODU, MALADI, "
                    "BIRIMI, MIKTAR, TUTAR, FATNO, DEPOKODU) VALUES (?, ?, 1, ?, ?, ?, 'IRS', 'KG', ?, "
                    "?, ?, ?)"),
                {company(), type, ++sira, kFlowDay, code, quantity, quantity * 2, invoice, warehouse});
    }

    // There is no warehouse to give here, so the report has to decide by itself for which
    // warehouses such a row counts.
    void weighbridge(const char* sirkod, double type, const char* code, double net, double amount,
                     const char* stock = "EVET") {
        db.exec(QStringLiteral(
                    "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, GIRISTARIHI, MALKODU, MALADI, "
                    "FIRESIZ, TUTAR, STOK) VALUES (?, ?, ?, ?, ?, 'KANTAR', ?, ?, ?)"),
                {QString::fromLatin1(sirkod), ++sira, type, kFlowDay, code, net, amount, stock});
    }

    void crate(const char* sirkod, const char* code, double in, double out, double warehouse = 1) {
        db.exec(QStringLiteral("INSERT INTO kasagiriscikis (SIRKOD, TARIH, MALKODU, MALADI, GELEN, GIDEN, "
                               "DEPOKODU) VALUES (?, ?, ?, 'KASA', ?, ?, ?)"),
                {QString::fromLatin1(sirkod), kFlowDay, code, in, out, warehouse});
    }

    // A loading line with a product and a packaging in each of its three slots.
    void loading(const char* sirkod, const char* products[3], const char* packaging[3]) {
        // The weights 100, 200 and 400 and the piece counts 1, 2 and 4 have a different sum for
        // every choice of slots. A total of 300 can therefore only mean the first two.
        db.exec(QStringLiteral(
                    "INSERT INTO yuklemedetay (SIRKOD, FISNO, SIRA, TARIH, ALICIFIRKOD, MALKODU, MALADI, "
                    "BURUTMIKTAR, MALKODU_1, MALADI_1, BURUTMIKTAR_1, MALKODU_2, MALADI_2, BURUTMIKTAR_2, "
                    "AMBKODU, "
                    "AMBADI, PARCASAYISI, AMBKODU_1, AMBADI_1, PARCASAYISI_1, AMBKODU_2, AMBADI_2, "
                    "PARCASAYISI_2) "
                    "VALUES (?, 1, ?, ?, 5, ?, 'YUK', 100, ?, 'YUK', 200, ?, 'YUK', 400, ?, 'AMB', 1, ?, "
                    "'AMB', 2, "
                    "?, 'AMB', 4)"),
                {QString::fromLatin1(sirkod), ++sira, kFlowDay, products[0], products[1], products[2],
                 packaging[0], packaging[1], packaging[2]});
    }

    static StockReportFilter filter(double warehouse) {
        StockReportFilter f;
        f.company = company();
        f.from = kFlowDay;
        f.to = kFlowDay;
        // The group and account ranges are opened wide, so that the tests narrow the result by
        // warehouse and item code alone.
        for (CodeRange* range : {&f.mainGroup, &f.subGroup, &f.detailGroup, &f.account})
            *range = {"0", "999999999"};
        f.warehouse = warehouse;
        return f;
    }

    // The warehouse is needed twice, once in the filter that collects the movements and again when
    // they are summed. The default code range takes in every code these tests use.
    std::vector<QVariantMap> report(double warehouse, int codeFrom = 0, int codeTo = 999999999) {
        return summariseStockMovements(
            db, company(), collectStockMovements(db, filter(warehouse), codeFrom, codeTo), warehouse);
    }

    QVariantMap item(const std::vector<QVariantMap>& rows, const QString& code) {
        for (const QVariantMap& row : rows)
            if (row.value("KODU").toString() == code)
                return row;
        // A missing row is recorded as a failure without stopping the test; the empty map returned
        // then reads as 0 in the checks that follow.
        ADD_FAILURE() << "no row " << code.toStdString();
        return {};
    }

    db::Database& db = zitra::testing::testDatabase();
    // One counter numbers the rows of several tables, which keeps lines apart although they share
    // document number 1. It restarts with each test, because every test gets a new fixture object.
    int sira = 0;
};

TEST_F(WarehouseFlowTest, quantitiesCountInTheMainUnitAndAnUnknownUnitCountsNothing) {
    line(10, "100", "KG", 30, 90);
    line(10, "100", "KASA", 2, 100);  // 24 KG
    line(20, "100", "ADET", 10, 40);  // 5 KG
    line(20, "100", "LT", 7, 999);    // none of the card's units: no quantity, no amount
    line(20, "100", "kg", 1, 999);    // units compare exactly
    // at throws when the report is empty, so a missing row fails the test instead of reading past
    // the end.
    const QVariantMap row = report(kAll).at(0);
    EXPECT_EQ(row["KODU"].toString(), "100");
    EXPECT_EQ(row["BIRIM"].toString(), "KG");
    // 30 KG and 2 KASA of 12 KG make 54 in; 10 ADET of 0.5 KG make 5 out, which leaves 49.
    EXPECT_DOUBLE_EQ(row["GIRISLER"].toDouble(), 54);
    EXPECT_DOUBLE_EQ(row["CIKISLAR"].toDouble(), 5);
    EXPECT_DOUBLE_EQ(row["KALAN"].toDouble(), 49);
    // 90 and 100 come from the two lines with known units. The two amounts of 999 would show up at
    // once if a line with an unknown unit were counted.
    EXPECT_DOUBLE_EQ(row["GIRISLERINTUTARI"].toDouble(), 190);
    EXPECT_DOUBLE_EQ(row["CIKISLARINTUTARI"].toDouble(), 40);
    // The remainder at the card's prices.
    EXPECT_DOUBLE_EQ(row["SFIYAT"].toDouble(), 4);
    // 49 left at the sale price of 4 is 196; at the purchase price of 2.5 it is 122.5.
    EXPECT_DOUBLE_EQ(row["SATISBEDELI"].toDouble(), 196);
    EXPECT_DOUBLE_EQ(row["AFIYAT"].toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(row["ALISBEDELI"].toDouble(), 122.5);
    EXPECT_EQ(row["SIRKOD"].toString(), company());
}

TEST_F(WarehouseFlowTest, aTransferCountsOnEachSideForItsWarehouseAndOnNeitherForAll) {
    line(233, "300", "KG", 8, 80, 1, 2);  // from warehouse 1 into 2
    line(233, "300", "KG", 3, 30, 2, 2);  // within warehouse 2
    line(233, "300", "KG", 5, 50, 3, 4);  // between two others
    struct Case {
        double warehouse;
        double entered;
        double issued;
    };
    // Warehouse 1 only gives away the 8. Warehouse 2 receives 8 and 3 and gives away 3, since a
    // transfer within it counts on both sides. For all warehouses the item is still listed, but
    // with zeros.
    for (const Case& c : {Case{1, 0, 8}, Case{2, 11, 3}, Case{kAll, 0, 0}}) {
        const auto rows = report(c.warehouse);
        ASSERT_EQ(rows.size(), 1u) << c.warehouse;
        EXPECT_DOUBLE_EQ(rows[0]["GIRISLER"].toDouble(), c.entered) << c.warehouse;
        EXPECT_DOUBLE_EQ(rows[0]["CIKISLAR"].toDouble(), c.issued) << c.warehouse;
    }
    // Warehouse 4 is known only as the receiving side of the last transfer, and that is enough to
    // list the item. Warehouse 5 takes no part in any.
    EXPECT_FALSE(report(4).empty());
    EXPECT_TRUE(report(5).empty());
}

TEST_F(WarehouseFlowTest, everySourceCountsOnItsSideOnlyForTheLoggedInCompany) {
    line(10, "300", "KG", 1000, 5000);
    // The same item in another company; a count of 1001 instead of 1000 would betray it.
    line(10, "300", "KG", 1, 1, 1, 0, 0, "002");
    dispatchLine(221, "300", 10, 0);    // not yet invoiced: an exit
    dispatchLine(221, "300", 20, 77);   // invoiced: its invoice line counts instead
    dispatchLine(220, "300", 4, 0, 2);  // an entry of warehouse 2
    // The literal 001 has to be the code that company() returns, or none of these rows would be
    // counted.
    weighbridge("001", 10, "300", 500, 1500);
    weighbridge("001", 20, "300", 50, 200);
    // Marked HAYIR, so its 60 must stay out of the exits.
    weighbridge("001", 20, "300", 60, 300, "HAYIR");
    weighbridge("002", 10, "300", 9000, 9000);
    crate("001", "200", 40, 15);
    crate("001", "200", 5, 0, 2);
    crate("002", "200", 100, 100);
    const char* products[3] = {"300", "300", "300"};
    const char* packaging[3] = {"200", "200", "200"};
    loading("001", products, packaging);
    loading("002", products, packaging);

    struct Case {
        double warehouse;
        double entered300;
        double issued300;
        double entered200;
        double issued200;
    };
    // All: lines 1000 + dispatch 4 + intake 500; exits 10 + 50 + loaded 100 + 200 + 400. Crates 45 in, 15
    // out, packaging 1 + 2 + 4. Warehouse 1: no intake, loading slots 1 and 2 only, its own crates.
    for (const Case& c : {Case{kAll, 1504, 760, 45, 22}, Case{1, 1000, 360, 40, 18}, Case{2, 4, 350, 5, 3}}) {
        const auto rows = report(c.warehouse);
        const QVariantMap fruit = item(rows, "300");
        const QVariantMap crates = item(rows, "200");
        EXPECT_DOUBLE_EQ(fruit["GIRISLER"].toDouble(), c.entered300) << c.warehouse;
        EXPECT_DOUBLE_EQ(fruit["CIKISLAR"].toDouble(), c.issued300) << c.warehouse;
        EXPECT_DOUBLE_EQ(crates["GIRISLER"].toDouble(), c.entered200) << c.warehouse;
        EXPECT_DOUBLE_EQ(crates["CIKISLAR"].toDouble(), c.issued200) << c.warehouse;
    }
    const QVariantMap all = item(report(kAll), "300");
    // The 8 is the dispatch entry of 4 at twice its quantity. On the exit side 20 is the dispatch
    // of 10 in the same way, and the loadings add weight but no amount.
    EXPECT_DOUBLE_EQ(all["GIRISLERINTUTARI"].toDouble(), 5000 + 8 + 1500);
    EXPECT_DOUBLE_EQ(all["CIKISLARINTUTARI"].toDouble(), 20 + 200);
}

TEST_F(WarehouseFlowTest, anItemWithoutCardIsListedWithZerosAsUndefined) {
    line(10, "999", "KG", 5, 50);
    line(20, "999", "KG", 2, 30);
    const QVariantMap row = report(kAll).at(0);
    EXPECT_EQ(row["BIRIM"].toString(), "Tanımsız");
    // Even the movements are shown as zero, although 5 came in and 2 went out: without a card
    // there is no unit to count them in.
    for (const char* zero : {"GIRISLER", "CIKISLAR", "KALAN", "GIRISLERINTUTARI", "CIKISLARINTUTARI",
                             "SFIYAT", "SATISBEDELI", "AFIYAT", "ALISBEDELI"})
        EXPECT_DOUBLE_EQ(row[zero].toDouble(), 0) << zero;
}

TEST_F(WarehouseFlowTest, codesCompareAsNumbersAndLettersReadAsZero) {
    line(10, "300", "KG", 1);
    line(10, "1000", "KG", 1);
    line(10, "ELMA", "KG", 1);
    const auto codes = [](const std::vector<QVariantMap>& rows) {
        QStringList list;
        for (const QVariantMap& row : rows) list << row["KODU"].toString();
        return list;
    };
    // Sorted as text, chosen as numbers: "1000" is above 999 though it sorts before "300".
    EXPECT_EQ(codes(report(kAll)), (QStringList{"1000", "300", "ELMA"}));
    // 1000 lies above the range and ELMA, read as 0, below it.
    EXPECT_EQ(codes(report(kAll, 1, 999)), QStringList{"300"});
    EXPECT_EQ(codes(report(kAll, 0, 0)), QStringList{"ELMA"});

    struct Case {
        const char* text;
        std::optional<int> number;
    };
    // Surrounding blanks and a minus sign are accepted. A trailing letter, a fraction, empty text
    // and a number too large for an int give no value, which is kept apart from a real 0.
    for (const Case& c : {Case{"0", 0}, Case{"999999999", 999999999}, Case{" 12 ", 12}, Case{"-3", -3},
                          Case{"12A", std::nullopt}, Case{"1.5", std::nullopt}, Case{"", std::nullopt},
                          Case{"99999999999", std::nullopt}})
        EXPECT_EQ(wholeNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST_F(WarehouseFlowTest, amountsAddEachLineRoundedToTheTenThousandth) {
    // 1.00015 rounds half to even to 1.0002 on each line: the sum is 2.0004, not the 2.0003 of the raw lines.
    line(10, "300", "KG", 1, 1.00015, 1, 0, 0.00005);
    line(10, "300", "KG", 1, 1.00015, 1, 0, 0.00005);
    const QVariantMap row = report(kAll).at(0);
    EXPECT_DOUBLE_EQ(row["GIRISLERINTUTARI"].toDouble(), 2.0004);
    // Each discount of 0.00005 rounds half to even to 0 before it is added; the raw values would
    // have summed to 0.0001.
    EXPECT_DOUBLE_EQ(row["GIRISLERINISKONTOSU"].toDouble(), 0);
}

TEST_F(WarehouseFlowTest, anItemCarriesTheNameOfItsFirstRowAfterSorting) {
    // This row is inserted first and carries the name KANTAR, so the name found below cannot come
    // from the order of insertion. It is not the card's own name, KART, either.
    weighbridge("001", 20, "300", 5, 0);
    line(10, "300", "KG", 1);
    const QVariantMap row = report(kAll).at(0);
    EXPECT_EQ(row["ADI"].toString(), "SATIR");
}

}  // namespace
}  // namespace zitra::stock
