/*
 * Fills stkdet with count lines and checks the report built from them: which lines listStockCounts
 * picks, how it groups and sums them, and what stockReportSummary puts in the heading. SetUp
 * empties the tables of the shared test database before each test and writes the same nine lines,
 * so the expected sums can be worked out from that one list. The tests start from january() and
 * narrow the filter where they need to.
 */
#include "stock/stock_count_report.h"

#include <gtest/gtest.h>

#include <optional>

#include "stock/stock_count_report_summary.h"
#include "stock_test_support.h"
#include "testing/test_database.h"

namespace zitra::stock {

using test::company;

namespace {

// One line of a stock document, as the slip editors write it.
struct CountLine {
    double fisno;
    double sira;
    QDate date;
    const char* code;
    const char* name;
    // The quantity on the books goes into the column FARK, while the report's own FARK field holds
    // the difference; the report gives this one back as MEVCUT.
    double book;                    // FARK
    std::optional<double> counted;  // PARCASAYIS
    double correction;              // MIKTAR
    double price;                   // FIYATI
    double warehouse;               // DEPOKODU
    double entryWarehouse;          // GIRISDEPOKODU
    double groups[3];
    double account;
    // 224 is the document type the report lists. The last three members have defaults, so a row in
    // the list below names them just when it has to be left out.
    double type = 224;
    const char* tip = "Malzeme";
    const char* sirkod = zitra::testing::kCompany;
};

void insert(db::Database& db, const CountLine& l) {
    // The values follow the column list, not the struct's order: tip comes before the warehouses,
    // and BIRIMI has no placeholder because it is the literal KG. An uncounted line binds a null
    // QVariant of type double, so PARCASAYIS becomes NULL and not zero.
    db.exec(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, "
                       "FARK, PARCASAYIS, MIKTAR, FIYATI, TIP, DEPOKODU, GIRISDEPOKODU, STOKGRUPKODU, "
                       "STOKGRUPKODU1, STOKGRUPKODU2, FIRKOD) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 'KG', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {QString::fromLatin1(l.sirkod), l.type, l.fisno, l.sira, l.date, QString::fromUtf8(l.code),
         QString::fromUtf8(l.name), l.book,
         l.counted ? QVariant(*l.counted) : QVariant(QMetaType(QMetaType::Double)), l.correction, l.price,
         QString::fromLatin1(l.tip), l.warehouse, l.entryWarehouse, l.groups[0], l.groups[1], l.groups[2],
         l.account});
}

// Count lines of January 2024 and the lines the report must leave out.
class StockCountTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"stkdet", "stok", "grup", "altgrup", "detaygrup", "firma"});
        const QDate jan10(2024, 1, 10), jan20(2024, 1, 20), jan25(2024, 1, 25);
        // The first five lines belong in the report, and ELMA is spread over two documents,
        // warehouses and accounts so that filters can split it. The other four carry large
        // quantities, so one that slipped through would shift the sums plainly: the line of type
        // 10 would turn ELMA's book quantity from 15 into 115.
        const CountLine lines[] = {
            {1, 1, jan10, "A1", "ELMA", 10, 12, 2, 5, 1, 0, {1, 11, 111}, 100},
            {2, 1, jan20, "A1", "ELMA", 5, 4, -1, 6, 2, 0, {1, 11, 111}, 200},
            {2, 2, jan20, "A2", "LİMON", 7, std::nullopt, 0, 3, 2, 0, {2, 22, 222}, 200},
            {3, 1, jan25, "B1", "PORTAKAL", 0, 3, 3, 2.5, 0, 3, {2, 22, 222}, 300},
            {3, 2, jan25, "A1", "ELMA STARKING", 1, 1, 0, 9, 3, 0, {1, 12, 121}, 300},
            // Never listed: another document type, a service line, another month, another company.
            {1, 1, jan10, "A1", "ELMA", 100, 100, 100, 1, 1, 0, {1, 11, 111}, 100, 10},
            {4, 1, jan10, "A1", "ELMA", 50, 50, 50, 1, 1, 0, {1, 11, 111}, 100, 224, "Hizmet"},
            {5, 1, QDate(2024, 2, 5), "A1", "ELMA", 30, 30, 30, 1, 1, 0, {1, 11, 111}, 100},
            {1, 1, jan10, "A1", "ELMA", 70, 70, 70, 1, 1, 0, {1, 11, 111}, 100, 224, "Malzeme", "002"},
        };
        for (const CountLine& line : lines) insert(db, line);
    }

    StockReportFilter january() const {
        StockReportFilter filter;
        filter.company = company();
        filter.from = QDate(2024, 1, 1);
        filter.to = QDate(2024, 1, 31);
        return filter;
    }

    // Keeps the order of the rows, so comparing with a list checks the sorting as well as the
    // selection.
    static QStringList listed(const std::vector<QVariantMap>& rows) {
        QStringList items;
        for (const QVariantMap& row : rows)
            items << row["MALKODU"].toString() + " " + row["MALADI"].toString();
        return items;
    }

    db::Database& db = zitra::testing::testDatabase();
};

TEST_F(StockCountTest, everyCountLineOfTheCompanyInTheRangeIsSummedPerItemAndName) {
    const std::vector<QVariantMap> rows = listStockCounts(db, january());
    ASSERT_EQ(listed(rows), (QStringList{"A1 ELMA", "A1 ELMA STARKING", "A2 LİMON", "B1 PORTAKAL"}));
    struct Sums {
        QVariant book, counted, difference, value;
    };
    // ELMA's two lines give a book quantity of 10 + 5 = 15, a count of 12 + 4 = 16 and a value of
    // 2 * 5 - 1 * 6 = 4, each correction taken at its own line's price.
    const Sums expected[] = {
        {15.0, 16.0, 1.0, 4.0},
        {1.0, 1.0, 0.0, 0.0},
        // No counted quantity: the book quantity sums, the counted one and the difference stay empty.
        {7.0, QVariant(), QVariant(), 0.0},
        {0.0, 3.0, 3.0, 7.5},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]["BIRIMI"].toString(), "KG");
        EXPECT_DOUBLE_EQ(rows[i]["MEVCUT"].toDouble(), expected[i].book.toDouble());
        EXPECT_EQ(rows[i]["SAYIM"].isNull(), expected[i].counted.isNull());
        EXPECT_DOUBLE_EQ(rows[i]["SAYIM"].toDouble(), expected[i].counted.toDouble());
        EXPECT_EQ(rows[i]["FARK"].isNull(), expected[i].difference.isNull());
        EXPECT_DOUBLE_EQ(rows[i]["FARK"].toDouble(), expected[i].difference.toDouble());
        EXPECT_DOUBLE_EQ(rows[i]["TUTAR"].toDouble(), expected[i].value.toDouble());
    }
}

TEST_F(StockCountTest, warehouseRangeAndDateConditions) {
    struct Case {
        const char* name;
        std::function<void(StockReportFilter&)> set;
        QStringList items;
    };
    const QStringList all{"A1 ELMA", "A1 ELMA STARKING", "A2 LİMON", "B1 PORTAKAL"};
    // B1 was written with warehouse 0 and entry warehouse 3, so it turns up under warehouse 3
    // through the entry side alone.
    const Case cases[] = {
        {"warehouse 2", [](auto& f) { f.warehouse = 2; }, {"A1 ELMA", "A2 LİMON"}},
        {"entry warehouse counts too", [](auto& f) { f.warehouse = 3; }, {"A1 ELMA STARKING", "B1 PORTAKAL"}},
        {"stock codes",
         [](auto& f) {
             f.stockCode = {"A2", "B1"};
         },
         {"A2 LİMON", "B1 PORTAKAL"}},
        {"stock code from only",
         [](auto& f) {
             // A range with one end empty does not narrow the list: A1 stays although it sorts
             // before A2.
             f.stockCode = {"A2", ""};
         },
         all},
        {"stock code to only",
         [](auto& f) {
             f.stockCode = {"", "A1"};
         },
         all},
        {"main group",
         [](auto& f) {
             f.mainGroup = {"2", "2"};
         },
         {"A2 LİMON", "B1 PORTAKAL"}},
        {"sub group",
         [](auto& f) {
             f.subGroup = {"12", "12"};
         },
         {"A1 ELMA STARKING"}},
        {"detail group",
         [](auto& f) {
             // Both ends belong to the range: 111 is still in, 121 and 222 are out.
             f.detailGroup = {"100", "111"};
         },
         {"A1 ELMA"}},
        {"accounts",
         [](auto& f) {
             // ELMA stays through its second document on account 200, though its first one on
             // account 100 drops out.
             f.account = {"200", "300"};
         },
         all},
        {"account from only",
         [](auto& f) {
             // A blank end counts as empty, so the items on account 200 are still listed.
             f.account = {"300", " "};
         },
         all},
        {"accounts 100",
         [](auto& f) {
             f.account = {"100", "100"};
         },
         {"A1 ELMA"}},
        {"dates",
         [](auto& f) {
             f.from = QDate(2024, 1, 11);
             f.to = QDate(2024, 1, 20);
         },
         {"A1 ELMA", "A2 LİMON"}},
        {"no such code",
         [](auto& f) {
             f.stockCode = {"ZZ", "ZZ"};
         },
         {}},
    };
    for (const Case& c : cases) {
        StockReportFilter filter = january();
        c.set(filter);
        EXPECT_EQ(listed(listStockCounts(db, filter)), c.items) << c.name;
    }
    // The warehouse condition works on the lines before they are summed: of ELMA just the second
    // document is left, with 5 on the books and a value of -1 * 6 = -6.
    StockReportFilter second = january();
    second.warehouse = 2;
    const auto rows = listStockCounts(db, second);
    EXPECT_DOUBLE_EQ(rows[0]["MEVCUT"].toDouble(), 5);
    EXPECT_DOUBLE_EQ(rows[0]["TUTAR"].toDouble(), -6);
}

TEST_F(StockCountTest, theSummaryNamesTheSingleCodesThatExist) {
    // The card's name differs from the ELMA written in the lines, so STOKADI shows that the
    // summary reads the card.
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, 'A1', 'ELMA KARTI')", {company()});
    db.exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, 1, 'MEYVE')", {company()});
    db.exec("INSERT INTO altgrup (SIRKOD, KODU, ADI) VALUES (?, 11, 'YUMUŞAK')", {company()});
    db.exec("INSERT INTO detaygrup (SIRKOD, KODU, ADI) VALUES (?, 111, 'KIRMIZI')", {company()});
    db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 100, 'ALFA GIDA')", {company()});
    db.exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES ('002', 2, 'BAŞKA ŞİRKET')");

    StockReportFilter filter = january();
    // Both ends of each range are equal, which is what lets the summary name a single code.
    filter.stockCode = {"A1", "A1"};
    filter.mainGroup = {"1", "1"};
    filter.subGroup = {"11", "11"};
    filter.detailGroup = {"111", "111"};
    filter.account = {"100", "100"};
    QVariantMap summary = stockReportSummary(db, filter, "Test Narenciye A.Ş.", "TÜM DEPOLAR");
    EXPECT_EQ(summary["SIRKET"].toString(), "Test Narenciye A.Ş.");
    EXPECT_EQ(summary["BASLANGISTARIHI"].toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(summary["BITISTARIHI"].toDate(), QDate(2024, 1, 31));
    EXPECT_EQ(summary["STOKKODU"].toString(), "A1");
    EXPECT_EQ(summary["STOKADI"].toString(), "ELMA KARTI");
    EXPECT_EQ(summary["STOKGRUP1"].toString(), "MEYVE");
    EXPECT_EQ(summary["STOKGRUP2"].toString(), "YUMUŞAK");
    EXPECT_EQ(summary["STOKGRUP3"].toString(), "KIRMIZI");
    EXPECT_EQ(summary["CARIHESAPADI"].toString(), "ALFA GIDA");
    EXPECT_EQ(summary["DEPOADI"].toString(), "TÜM DEPOLAR");
    EXPECT_FALSE(summary.contains("URETICI"));

    // Wider ranges, codes nobody has and another company's group name nothing.
    filter.stockCode = {"A1", "B1"};
    filter.mainGroup = {"2", "2"};
    filter.account = {"999", "999"};
    summary = stockReportSummary(db, filter, "Test Narenciye A.Ş.", "MERKEZ");
    for (const char* field : {"STOKKODU", "STOKADI", "STOKGRUP1", "CARIHESAPADI"})
        EXPECT_FALSE(summary.contains(field)) << field;
    // The sub group still runs from 11 to 11, so its name stays when the others go.
    EXPECT_EQ(summary["STOKGRUP2"].toString(), "YUMUŞAK");
}

}  // namespace
}  // namespace zitra::stock
