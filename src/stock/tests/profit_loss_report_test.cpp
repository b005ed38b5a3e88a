/*
 * Runs listProfitLoss over lines written straight into stkdet and checks the rows it gives back.
 * The fixture empties the table before each test; the tests insert their lines and list with a
 * filter wide enough to take them, or with one range narrowed. Results are read by column name,
 * and an empty column is told apart from a zero. The cases cover how entries and exits of an item
 * are summed and compared, which lines count, the order of the rows, and amounts that binary
 * fractions would get wrong.
 */
#include "stock/profit_loss_report.h"

#include <gtest/gtest.h>

#include "stock_test_support.h"
#include "testing/test_database.h"

namespace zitra::stock {

using test::company;

namespace {

const QDate kDay(2024, 3, 15);
// Null but typed as Double, so that a numeric column is bound to NULL. A plain 0.0 would be a real
// account type or group, and those count.
const QVariant kNull{QMetaType(QMetaType::Double)};

// One stock-document line as the editors write it; groups, account and account type default to 0.
struct Line {
    double type;
    const char* code;
    const char* name;
    double quantity;
    double amount;
    QDate date = kDay;
    QVariant accountType = 0.0;
    QVariant mainGroup = 0.0;
    // Has to agree with the company in defaults(), otherwise no line would be counted.
    const char* sirkod = zitra::testing::kCompany;
};

class ProfitLossTest : public ::testing::Test {
  protected:
    void SetUp() override { zitra::testing::clearTables({"stkdet"}); }

    void insert(const Line& l) {
        // FISNO is 1 for every line, so SIRA alone tells the lines apart. It rises through the
        // whole test, also when the table is emptied halfway.
        db.exec(QStringLiteral(
                    "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, MIKTAR, "
                    "TUTAR, HESAPTURU, STOKGRUPKODU) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(l.sirkod), l.type, ++sira, l.date, QString::fromUtf8(l.code),
                 QString::fromUtf8(l.name), l.quantity, l.amount, l.accountType, l.mainGroup});
    }

    // The window's defaults: every range always applies.
    static StockReportFilter defaults() {
        StockReportFilter filter;
        filter.company = company();
        filter.from = kDay;
        filter.to = kDay;
        // Codes compare as text and may be letters, so the upper bound is thirteen times U+015F
        // instead of digits. The ZEYTİN case below checks that such a code falls inside.
        filter.stockCode = {"0", QString(13, QChar(0x015F))};
        // The lower bound 0 belongs to the range: lines with the default group 0 are listed, while
        // a null group matches no range.
        for (CodeRange* range : {&filter.mainGroup, &filter.subGroup, &filter.detailGroup, &filter.account})
            *range = {"0", "999999999"};
        return filter;
    }

    QVariantMap item(const std::vector<QVariantMap>& rows, const QString& code) {
        for (const QVariantMap& row : rows)
            if (row.value("KODU").toString() == code)
                return row;
        // Reported here because the empty map returned next would satisfy a later isNull check by
        // itself.
        ADD_FAILURE() << "no row " << code.toStdString();
        return {};
    }

    db::Database& db = zitra::testing::testDatabase();
    int sira = 0;
};

TEST_F(ProfitLossTest, eachItemComparesItsEntriesWithItsExits) {
    insert({10, "A", "ELMA", 100, 500});  // purchase
    insert({20, "A", "ELMA", 60, 480});   // sale
    insert({20, "A", "ELMA", 10, 80});    // another sale
    insert({20, "B", "ARMUT", 5, 75.5});  // sold, never bought in the range
    insert({10, "C", "LİMON", 40, 200});  // bought, not sold
    insert({10, "D", "KİVİ", 10, 300});   // sold at what it cost
    insert({20, "D", "KİVİ", 10, 300});
    insert({224, "E", "NAR", 10, 400});  // sold below cost
    insert({227, "E", "NAR", 10, 350});

    const auto rows = listProfitLoss(db, defaults());
    ASSERT_EQ(rows.size(), 5u);

    // Whole amounts are compared, not the cost of what was sold: 480 + 80 - 500 = 60, although the
    // 70 sold cost only 350 at 5 each.
    const QVariantMap a = item(rows, "A");
    EXPECT_DOUBLE_EQ(a["GIRISLER"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(a["CIKISLAR"].toDouble(), 70);
    EXPECT_DOUBLE_EQ(a["KALAN"].toDouble(), 30);
    EXPECT_DOUBLE_EQ(a["GIRISLERINTUTARI"].toDouble(), 500);
    EXPECT_DOUBLE_EQ(a["CIKISLARINTUTARI"].toDouble(), 560);
    EXPECT_DOUBLE_EQ(a["KARZARAR"].toDouble(), 60);

    // Without entries GIRISLER is empty, yet the differences take it as zero: 0 - 5 = -5, and the
    // full 75.5 is profit.
    const QVariantMap b = item(rows, "B");
    EXPECT_TRUE(b["GIRISLER"].isNull());
    EXPECT_DOUBLE_EQ(b["KALAN"].toDouble(), -5);
    EXPECT_DOUBLE_EQ(b["KARZARAR"].toDouble(), 75.5);

    // The opposite case differs: without exits KALAN is empty as well, not 40.
    const QVariantMap c = item(rows, "C");
    for (const char* empty : {"CIKISLAR", "KALAN", "CIKISLARINTUTARI", "KARZARAR"})
        EXPECT_TRUE(c.value(empty).isNull()) << empty;

    // Equal amounts and exits below cost leave the result empty, neither 0 nor negative.
    EXPECT_TRUE(item(rows, "D").value("KARZARAR").isNull());
    // A quantity difference of 10 - 10 is shown as 0, unlike the equal amounts of 300.
    EXPECT_DOUBLE_EQ(item(rows, "D")["KALAN"].toDouble(), 0);
    EXPECT_TRUE(item(rows, "E").value("KARZARAR").isNull());

    // Entry rows first, then the items that only have exits.
    QStringList order;
    for (const QVariantMap& row : rows) order << row["KODU"].toString();
    EXPECT_EQ(order, (QStringList{"A", "C", "D", "E", "B"}));
}

TEST_F(ProfitLossTest, onlyTheListedTypesOfTheCompanyInTheRangesCount) {
    struct Case {
        const char* what;
        Line line;
        bool counted;
    };
    // Each line is listed alone in an emptied table, so one row or none tells whether it counted.
    const Case cases[] = {
        {"sales return is an entry", {21, "A", "ELMA", 1, 10}, true},
        {"purchase return is an exit", {11, "A", "ELMA", 1, 10}, true},
        {"opening line", {15, "A", "ELMA", 1, 10}, false},
        {"warehouse transfer", {233, "A", "ELMA", 1, 10}, false},
        {"account type 2", {10, "A", "ELMA", 1, 10, kDay, 2.0}, true},
        {"account type 3", {20, "A", "ELMA", 1, 10, kDay, 3.0}, false},
        {"no account type", {20, "A", "ELMA", 1, 10, kDay, kNull}, false},
        {"no main group", {20, "A", "ELMA", 1, 10, kDay, 0.0, kNull}, false},
        {"the day after", {10, "A", "ELMA", 1, 10, kDay.addDays(1)}, false},
        {"another company", {10, "A", "ELMA", 1, 10, kDay, 0.0, 0.0, "002"}, false},
        {"a code of letters is within the defaults", {10, "ZEYTİN", "ZEYTİN", 1, 10}, true},
    };
    for (const Case& c : cases) {
        zitra::testing::clearTables({"stkdet"});
        insert(c.line);
        EXPECT_EQ(listProfitLoss(db, defaults()).size(), c.counted ? 1u : 0u) << c.what;
    }
}

TEST_F(ProfitLossTest, typedRangesNarrowTheItems) {
    insert({10, "100", "ELMA", 1, 10, kDay, 0.0, 5.0});
    insert({10, "200", "ARMUT", 1, 10, kDay, 0.0, 12.0});
    insert({10, "300", "LİMON", 1, 10});
    struct Case {
        const char* what;
        // A plain function pointer accepts lambdas without captures; they can still use kDay
        // because it has namespace scope.
        void (*set)(StockReportFilter&);
        QStringList codes;
    };
    const Case cases[] = {
        {"codes as text",
         [](StockReportFilter& f) {
             // Both bounds are included: 300 is listed, 100 lies below 150.
             f.stockCode = {"150", "300"};
         },
         {"200", "300"}},
        // Group bounds compare as numbers: 5 is below 10, though "5" sorts between "10" and "50" as text.
        {"main groups as numbers",
         [](StockReportFilter& f) {
             // Of the groups 5, 12 and 0, only 12 lies between 10 and 50.
             f.mainGroup = {"10", "50"};
         },
         {"200"}},
        {"the day before", [](StockReportFilter& f) { f.from = f.to = kDay.addDays(-1); }, {}},
    };
    for (const Case& c : cases) {
        StockReportFilter filter = defaults();
        c.set(filter);
        QStringList codes;
        for (const QVariantMap& row : listProfitLoss(db, filter)) codes << row["KODU"].toString();
        EXPECT_EQ(codes, c.codes) << c.what;
    }
}

TEST_F(ProfitLossTest, quantitiesOfDifferentUnitsAndNamesAreAddedAsTheyStand) {
    // The entry side has two names for A: its exits go to the first of the two rows.
    insert({10, "A", "ELMA", 10, 100});
    insert({10, "A", "ELMA STARKING", 2, 30});
    insert({20, "A", "ELMA", 3, 150});
    const auto rows = listProfitLoss(db, defaults());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["ADI"].toString(), "ELMA");
    // The exits meet the first row's own entries only: 10 - 3 = 7 and 150 - 100 = 50. The 2 bought
    // under the other name enter neither figure.
    EXPECT_DOUBLE_EQ(rows[0]["KALAN"].toDouble(), 7);
    EXPECT_DOUBLE_EQ(rows[0]["KARZARAR"].toDouble(), 50);
    EXPECT_TRUE(rows[1].value("CIKISLAR").isNull());
}

TEST_F(ProfitLossTest, aProfitOfCentsIsExact) {
    // Sold for 0.1 + 0.2, which in binary is above the 0.3 paid: as ten-thousandths there is no profit.
    insert({10, "A", "ELMA", 2, 0.3});
    insert({20, "A", "ELMA", 1, 0.1});
    insert({20, "A", "ELMA", 1, 0.2});
    // In ten-thousandths this is 1000 + 2000 against 3000. As doubles the difference is about
    // 5.6e-17, above zero, and would show as a profit.
    EXPECT_TRUE(listProfitLoss(db, defaults())[0].value("KARZARAR").isNull());
}

}  // namespace
}  // namespace zitra::stock
