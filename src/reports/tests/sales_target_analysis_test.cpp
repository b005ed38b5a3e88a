// The sales-target analysis: targets against sales item by item in a chosen unit, against the database, and
// its window.
#include "reports/sales_target_analysis.h"

#include "reports/item_unit_totals.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include "db/transaction.h"
#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// Compares targets from stkdethedef with sales from stkdet, item by item, converted into one unit
// of the item card. line() writes to either table by kind, request() asks for today in a chosen
// unit slot, and targetAnalysisRows() gives the figures. The tests hold these against a separate
// walk over the lines, against hand-worked sums, inside an open transaction and by query plan,
// then go through the window and its print.
class SalesTargetAnalysisTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({}, {"stok", "stkdet", "stkdethedef", "isyeritanimi", "bolumtanimi", "satici"});
        registerReportsForms(run.context.forms());
        // The period matches the DONEM and DONEMKODU of 1 that line() writes on every row.
        run.context.sirketBilgileri().DONEM = 1;
        run.context.sirketBilgileri().DONEMKODU = 1;
        // "P" is counted in KG, with a crate of 20 KG as second unit and no third one. The
        // conversions in the tests rest on this 20.
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR`) "
            "VALUES (?, 'P', 'PORTAKAL', 'KG', 'KOLI', 20, '', 0)",
            {company()});
        db.exec("INSERT INTO isyeritanimi (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {company()});
    }
    // A target line (type 240) or a stock line of `type`, of workplace `place`.
    void line(int type, const char* code, const char* unit, double quantity, double amount, double place = 1,
              const QDate& date = kToday) {
        // Kind 240 selects both the table and its amount column, TUTAR for targets and
        // KDVSIZISKDUSTUTAR for sales. The columns share one order, so one list of values serves
        // both.
        const bool target = type == 240;
        db.exec(QStringLiteral(
                    "INSERT INTO %1 (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, "
                    "MIKTAR, %2, ISYERI, BOLUM, DONEM, DONEMKODU) VALUES (?, ?, ?, 1, ?, ?, 'KALEM', ?, "
                    "?, ?, ?, 1, 1, 1)")
                    .arg(target ? "stkdethedef" : "stkdet", target ? "TUTAR" : "KDVSIZISKDUSTUTAR"),
                {company(), type, ++number, date, code, unit, quantity, amount, place});
    }
    // Slot 0 is the first unit of the card, 1 the second and 2 the third; for "P" these are KG,
    // KOLI and none.
    TargetAnalysisRequest request(int slot = 0) const {
        TargetAnalysisRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        r.unitSlot = slot;
        return r;
    }
};

// Each side is summed on the server by item, unit and kind; the figures are those of the walk over every
// line, amounts on a tie at the fourth decimal and amounts too large for their fraction included.
TEST_F(SalesTargetAnalysisTest, theServersSumsAreTheLineWalks) {
    // Each amount is rounded to four decimals before it is added, with ties going to the even
    // digit. Two lines of 0.00005 therefore give 0.0000, where rounding after the addition would
    // give 0.0001.
    line(240, "P", "KOLI", 1, 0.00005);
    line(240, "P", "KOLI", 2, 0.00005);  // the same tie twice in one sum
    line(240, "P", "KG", 4, 10.00015);
    line(240, "P", "KOLI", 1, 123456789.00005);
    line(20, "P", "KG", 3, 0.00025);
    line(20, "P", "KG", 1, 1.00005);
    line(20, "P", "KOLI", 1, -7.25);
    line(20, "P", "KASA", 5, 50);     // on no unit of the card
    // An item without a card still makes a row, which is why two items are expected.
    line(20, "Q", "KG", 1, 1.00015);  // no card
    line(240, "Q", "KG", 2, 0.00015);
    // Maps the kind of a line to the side it is summed on; kinds other than 240 and 20 are on
    // neither.
    const auto side = [](int kind) {
        return kind == 240 ? LineSide::Entry : kind == 20 ? LineSide::Exit : LineSide::Neither;
    };
    // Both units of "P" are tried, since converting quantities must leave the amounts alone.
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        // Both statements name their columns in the same order, with the amount in sixth place
        // whatever it is called in its table, because the lines are joined into one list below.
        std::vector<ItemLine> lines = readItemLines(
            db, "SELECT FISTUR, MALKODU, MALADI, BIRIMI, MIKTAR, TUTAR FROM stkdethedef WHERE SIRKOD = ?",
            {company()}, false);
        const std::vector<ItemLine> sales = readItemLines(
            db,
            "SELECT FISTUR, MALKODU, MALADI, BIRIMI, MIKTAR, KDVSIZISKDUSTUTAR FROM stkdet WHERE SIRKOD = ?",
            {company()}, false);
        lines.insert(lines.end(), sales.begin(), sales.end());
        const std::vector<ItemTotals> walked = itemTotals(db, company(), lines, slot, side);
        const std::vector<QVariantMap> summed = targetAnalysisRows(db, request(slot));
        // The loop below reads both lists by the same index, so unequal sizes must stop the test
        // here.
        ASSERT_EQ(summed.size(), walked.size());
        ASSERT_EQ(summed.size(), 2u);
        for (std::size_t k = 0; k < walked.size(); ++k) {
            SCOPED_TRACE(walked[k].code.toStdString());
            EXPECT_EQ(summed[k]["KODU"].toString(), walked[k].code);
            EXPECT_EQ(summed[k]["ADI"].toString(), walked[k].name);
            EXPECT_EQ(summed[k]["BIRIM"].toString(), walked[k].unit);
            EXPECT_DOUBLE_EQ(summed[k]["HEDEF"].toDouble(), walked[k].entries);
            EXPECT_DOUBLE_EQ(summed[k]["SATIS"].toDouble(), walked[k].exits);
            // Amounts are compared exactly, while the quantities above are allowed the tiny
            // difference of floating-point sums.
            EXPECT_EQ(summed[k]["HEDEFTUTAR"].toDouble(), walked[k].entryAmount.toDouble());
            EXPECT_EQ(summed[k]["SATISTUTAR"].toDouble(), walked[k].exitAmount.toDouble());
        }
    }
    // In hand, "P" in kilos: targets 0.0000 + 0.0000 + 10.0002 + 123456789.0000, sales 0.0002 + 1.0000
    // - 7.25.
    const std::vector<QVariantMap> rows = targetAnalysisRows(db, request());
    EXPECT_DOUBLE_EQ(rows[0]["HEDEFTUTAR"].toDouble(), 123456799.0002);
    EXPECT_DOUBLE_EQ(rows[0]["SATISTUTAR"].toDouble(), -6.2498);
    // Crates 1 + 2 + 1 = 4 make 80 KG, and the 4 KG line brings it to 84.
    EXPECT_DOUBLE_EQ(rows[0]["HEDEF"].toDouble(), 84);
}

// The walk takes the groups of two reads each in code order, or of many in no order: one item a code in
// code order either way, summing all of the code's groups, named after its first group as given.
TEST_F(SalesTargetAnalysisTest, groupsInAnyOrderMakeOneItemACodeInCodeOrder) {
    QStringList codes;
    for (char c = 'A'; c <= 'T'; ++c) codes << QString(QLatin1Char(c));
    // SetUp() has already written the card of "P".
    for (const QString& code : codes)
        if (code != QLatin1String("P"))
            db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, ?, 'KALEM', 'KG')",
                    {company(), code});
    // Targets and sales differ in name, quantity and amount: 3 and 30 against 2 and 20. The name
    // on the finished item thus tells which of its groups came first.
    const auto group = [](const QString& code, int kind) {
        const double quantity = kind == 240 ? 3 : 2;
        return ItemGroup{code,
                         kind == 240 ? QStringLiteral("HEDEF") : QStringLiteral("SATIS"),
                         QStringLiteral("KG"),
                         kind,
                         quantity,
                         money::Money::fromDouble(quantity * 10)};
    };
    // Places 0 to 19 hold the targets "A" to "T" and places 20 to 39 the sales in the same order,
    // so there are two ordered runs.
    std::vector<ItemGroup> twoReads;
    for (int kind : {240, 20})
        for (const QString& code : codes) twoReads.push_back(group(code, kind));
    // The targets as two runs, the second codes first.
    std::vector<ItemGroup> threeReads(twoReads.begin() + 10, twoReads.begin() + 20);
    threeReads.insert(threeReads.end(), twoReads.begin(), twoReads.begin() + 10);
    threeReads.insert(threeReads.end(), twoReads.begin() + 20, twoReads.end());
    std::vector<ItemGroup> manyRuns;  // a run of its own for every code, the sale first
    // Going from "T" down to "A" breaks the order at every code. The sale is put before the
    // target, so these items take the name "SATIS".
    for (qsizetype k = codes.size() - 1; k >= 0; --k) {
        manyRuns.push_back(group(codes[k], 20));
        manyRuns.push_back(group(codes[k], 240));
    }
    const auto side = [](int kind) { return kind == 240 ? LineSide::Entry : LineSide::Exit; };
    // The groups are held by reference; the three vectors live in this test and outlast the table.
    const struct {
        const char* order;
        const std::vector<ItemGroup>& groups;
        const char* name;
    } cases[] = {{"two reads", twoReads, "HEDEF"},
                 {"three reads", threeReads, "HEDEF"},
                 {"many runs", manyRuns, "SATIS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        const std::vector<ItemTotals> items = itemGroupTotals(db, company(), c.groups, 0, side);
        ASSERT_EQ(qsizetype(items.size()), codes.size());
        for (std::size_t k = 0; k < items.size(); ++k) {
            EXPECT_EQ(items[k].code, codes[qsizetype(k)]);
            EXPECT_EQ(items[k].name, QString::fromLatin1(c.name));
            // The figures are the same in all three orders: one target group and one sale group
            // per code, none dropped and none counted twice.
            EXPECT_DOUBLE_EQ(items[k].entries, 3);
            EXPECT_DOUBLE_EQ(items[k].exits, 2);
            EXPECT_EQ(items[k].entryAmount.toDouble(), 30);
            EXPECT_EQ(items[k].exitAmount.toDouble(), 20);
        }
    }
}

// The two sides are read at once on two connections, except inside a transaction, whose uncommitted lines
// only its own connection sees.
TEST_F(SalesTargetAnalysisTest, bothSidesReadInsideATransactionSeeItsUncommittedLines) {
    line(240, "P", "KG", 10, 100);
    line(20, "P", "KG", 1, 10);
    const auto sums = [this] {
        const std::vector<QVariantMap> rows = targetAnalysisRows(db, request());
        // An ASSERT cannot be used in a lambda that returns a value, so a wrong count is only
        // noted here and the next line avoids reading a row that does not exist.
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? std::pair(0.0, 0.0)
                            : std::pair(rows[0]["HEDEFTUTAR"].toDouble(), rows[0]["SATISTUTAR"].toDouble());
    };
    EXPECT_EQ(sums(), std::pair(100.0, 10.0));
    // From here on the new lines are uncommitted. A side read on a second connection would still
    // give 100 or 10 in place of 150 and 30.
    db::Transaction open(db);
    line(240, "P", "KG", 5, 50);
    line(20, "P", "KG", 2, 20);
    EXPECT_EQ(sums(), std::pair(150.0, 30.0));
}

// A range of days that holds nothing is read by each side's date index, not through every line of its kind.
TEST_F(SalesTargetAnalysisTest, aRangeThatHoldsNothingIsReadByTheDateIndexOfBothSides) {
    // All 500 lines of each table share one company, kind and day, so an index led by the kind
    // would have to go through every one of them. The sequence table yields a separate document
    // number for each line.
    for (const char* table : {"stkdethedef", "stkdet"})
        db.exec(
            QStringLiteral("INSERT INTO %1 (SIRKOD, FISTUR, FISNO, SIRA, DONEM, DONEMKODU, FISTAR, MALKODU, "
                           "BIRIMI, MIKTAR, TUTAR) SELECT ?, ?, seq, 1, 1, 1, ?, 'P', 'KG', 1, 1 FROM "
                           "seq_1_to_500")
                .arg(table),
            {company(), QLatin1String(table) == QLatin1String("stkdet") ? 20 : 240, kToday});
    // Refreshes the statistics, so the optimizer chooses its index by the rows just written.
    db.execStatic("ANALYZE TABLE stkdet, stkdethedef");
    std::vector<std::pair<QString, QVariantList>> reads;
    db.setStatementHook([&reads](const QString& sql, const QVariantList& params) {
        // Only the grouped statements are the reads of the two sides; anything else that runs on
        // the connection is passed over.
        if (sql.contains(QLatin1String("GROUP BY")))
            reads.emplace_back(sql, params);
    });
    // Inside a transaction both sides are read on this connection, where the hook sees them.
    db::Transaction open(db);
    TargetAnalysisRequest r = request();
    // Five years ahead lies past every line written here.
    r.from = r.to = kToday.addYears(5);
    const bool none = targetAnalysisRows(db, r).empty();
    // The hook must go before the EXPLAIN statements. They contain the same GROUP BY, so it would
    // append to the list while the loop below is walking it.
    db.setStatementHook({});
    EXPECT_TRUE(none);
    ASSERT_EQ(reads.size(), 2u);
    QStringList keys;
    for (const auto& [sql, params] : reads) {
        const std::vector<QVariantMap> plan = db.rows(QStringLiteral("EXPLAIN ") + sql, params);
        ASSERT_FALSE(plan.empty());
        keys << plan.front().value(QStringLiteral("key")).toString();
    }
    // Sorted because the order in which the two sides are read is not part of the check.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"ix_stkdet_sirkod_fistar", "ix_stkdethedef_sirkod_fistar"}));
}

TEST_F(SalesTargetAnalysisTest, targetsInCratesAndSalesInKilosMeetInTheChosenUnit) {
    // Ten crates are 200 KG, and 100 KG sold are 5 crates. Slot 0 therefore shows 200, 100 and 100
    // left, slot 1 shows 10, 5 and 5 left, and both show 50 %.
    line(240, "P", "KOLI", 10, 4000);
    line(20, "P", "KG", 100, 1800);
    line(21, "P", "KG", 30, 540);                      // a return is no sale
    line(20, "P", "CUVAL", 7, 70);                     // none of the card's units
    line(20, "P", "KG", 5, 90, 1, kToday.addDays(1));  // outside the dates
    const struct {
        int slot;
        double target, sold, left;
        const char* unit;
    } cases[] = {{0, 200, 100, 100, "KG"}, {1, 10, 5, 5, "KOLI"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto rows = targetAnalysisRows(db, request(c.slot));
        ASSERT_EQ(rows.size(), 1u);
        const QVariantMap& row = rows.front();
        EXPECT_EQ(row["BIRIM"].toString(), c.unit);
        EXPECT_DOUBLE_EQ(row["HEDEF"].toDouble(), c.target);
        EXPECT_DOUBLE_EQ(row["SATIS"].toDouble(), c.sold);
        EXPECT_DOUBLE_EQ(row["KALAN"].toDouble(), c.left);
        EXPECT_DOUBLE_EQ(row["GERCEKTUZDE"].toDouble(), 50);
        EXPECT_DOUBLE_EQ(row["KALANYUZDE"].toDouble(), 50);
        // The amounts are the same in either unit: 4000 - 1800 = 2200 left. The 540, 70 and 90 of
        // the lines that do not count must not appear in them.
        EXPECT_DOUBLE_EQ(row["HEDEFTUTAR"].toDouble(), 4000);
        EXPECT_DOUBLE_EQ(row["SATISTUTAR"].toDouble(), 1800);
        EXPECT_DOUBLE_EQ(row["KALANTUTAR"].toDouble(), 2200);
    }
    // A third unit the card does not have.
    const auto third = targetAnalysisRows(db, request(2));
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third.front()["BIRIM"].toString(), QStringLiteral("Tanımsız"));
    EXPECT_DOUBLE_EQ(third.front()["HEDEF"].toDouble(), 0);
}

TEST_F(SalesTargetAnalysisTest, salesWithoutATargetAreAllLeftNegativeAndTheWorkplaceNarrowsBothSides) {
    // Workplace 1 sold 40 without a target, workplace 2 sold 10 of 100. Each request below must
    // see only its own workplace on both sides.
    line(20, "P", "KG", 40, 400);
    line(240, "P", "KG", 100, 1000, 2);
    line(20, "P", "KG", 10, 100, 2);
    TargetAnalysisRequest r = request();
    r.workplace = {QStringLiteral("1"), QStringLiteral("1")};
    auto rows = targetAnalysisRows(db, r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows.front()["HEDEF"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(rows.front()["KALAN"].toDouble(), -40);
    // With no target there is nothing to divide by, and the percentage reached is 0.
    EXPECT_DOUBLE_EQ(rows.front()["GERCEKTUZDE"].toDouble(), 0);
    r.workplace = {QStringLiteral("2"), QStringLiteral("2")};
    rows = targetAnalysisRows(db, r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows.front()["HEDEF"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(rows.front()["GERCEKTUZDE"].toDouble(), 10);
}

// The number ranges whose bounds read alike are held together: the workplace and the department with the
// representative and the group, on both sides. Each line's amount tells it apart in the sums: 1, 2, 4, ...
TEST_F(SalesTargetAnalysisTest, everyNumberRangeHoldsBothSidesToItsBounds) {
    // A null that still has the type double, stored as NULL in the column.
    const QVariant none(QMetaType::fromType<double>());
    // In order the amounts become 1 for all zeros, 2 for workplace -1, 4 for a department above
    // the usual bound, 8 for the nulls, 16 for workplace 3 at the highest department, 32 for
    // representative -0.5 and 64 for the line of workplace 7 and group 5.
    const struct {
        QVariant workplace, department, representative, group;
    } lines[] = {{0.0, 0.0, 0.0, 0.0},    {-1.0, 0.0, 0.0, 0.0},        {0.0, 1e9, 0.0, 0.0},
                 {none, none, none, 0.0}, {3.0, 999999999.0, 0.0, 0.0}, {0.0, 0.0, -0.5, 0.0},
                 {7.0, 2.0, 0.0, 5.0}};
    for (const char* table : {"stkdethedef", "stkdet"}) {
        const bool target = QLatin1String(table) == QLatin1String("stkdethedef");
        double amount = 1;
        for (const auto& l : lines) {
            db.exec(QStringLiteral(
                        "INSERT INTO %1 (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, "
                        "BIRIMI, MIKTAR, %2, ISYERI, BOLUM, SATICIKODU, STOKGRUPKODU, DONEM, "
                        "DONEMKODU) VALUES (?, ?, ?, 1, ?, 'P', 'KALEM', 'KG', 1, ?, ?, ?, ?, ?, 1, 1)")
                        .arg(table, target ? "TUTAR" : "KDVSIZISKDUSTUTAR"),
                    {company(), target ? 240 : 20, ++number, kToday, amount, l.workplace, l.department,
                     l.representative, l.group});
            // Doubling gives every set of lines a sum of its own, so a wrong total tells which
            // lines were let in or left out.
            amount *= 2;
        }
    }
    const report_form::Range all{QStringLiteral("0"), QStringLiteral("999999999")};
    const report_form::Range fromZero{QStringLiteral("0"), QString()};
    const struct {
        report_form::Range workplace, department, others;
        double counted;
    } cases[] = {{all, all, all, 1 + 8 + 16 + 64},
                 {{QStringLiteral("3"), QStringLiteral("7")}, all, all, 16 + 64},
                 {all, {QStringLiteral("2"), QStringLiteral(" 2")}, all, 64},
                 {fromZero, fromZero, all, 1 + 4 + 8 + 16 + 64},
                 {all, all, {QStringLiteral("0"), QStringLiteral("4")}, 1 + 8 + 16},
                 {{}, {}, {}, 127}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counted);
        TargetAnalysisRequest r = request();
        r.workplace = c.workplace;
        r.department = c.department;
        // One range is set on both fields, so the fifth case can lose the 64 by its group and the
        // 32 by its representative.
        r.ranges.representative = r.ranges.mainGroup = c.others;
        const std::vector<QVariantMap> rows = targetAnalysisRows(db, r);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0]["HEDEFTUTAR"].toDouble(), c.counted);
        EXPECT_DOUBLE_EQ(rows[0]["SATISTUTAR"].toDouble(), c.counted);
    }
}

TEST_F(SalesTargetAnalysisTest, theWindowListsWritesItsHeadingAnewAndSaysWhenNothingIsFound) {
    line(240, "P", "KOLI", 10, 4000);
    line(20, "P", "KG", 100, 1800);
    open(kSalesTargetAnalysisClass);
    // Equal bounds make a single code, for which the heading shows the name: the item from its
    // card, the workplace from isyeritanimi. The department is left unset and reads "TÜMÜ".
    widget<QLineEdit>(form, "stockFrom")->setText("P");
    widget<QLineEdit>(form, "stockTo")->setText("P");
    widget<QLineEdit>(form, "workplaceFrom")->setText("1");
    widget<QLineEdit>(form, "workplaceTo")->setText("1");
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 0), "P");
    // Ten crates shown in KG, the unit the window starts with.
    EXPECT_EQ(shownText(form->grid(), 0, 3), "200,00");
    EXPECT_EQ(shownText(form->grid(), 0, 6), "50,00%");
    EXPECT_EQ(shownText(form->grid(), 0, 10), "2.200,00");
    EXPECT_EQ(form->summary().value("STOKADI").toString(), QStringLiteral("PORTAKAL"));
    EXPECT_EQ(form->summary().value("ISYERI").toString(), QStringLiteral("MERKEZ"));
    EXPECT_EQ(form->summary().value("BOLUM").toString(), QStringLiteral("TÜMÜ"));
    // A range now: the single code's name of the listing before does not stay.
    widget<QLineEdit>(form, "stockTo")->clear();
    // A range of workplaces reads "TÜMÜ" in the heading, while the item name becomes empty.
    widget<QLineEdit>(form, "workplaceTo")->setText("5");
    click(form, "Listele");
    EXPECT_EQ(form->summary().value("STOKADI").toString(), QString());
    EXPECT_EQ(form->summary().value("ISYERI").toString(), QStringLiteral("TÜMÜ"));
    // The upper bound is still empty, so this asks for all codes from "Z" on, and the rows listed
    // before have to leave the grid.
    widget<QLineEdit>(form, "stockFrom")->setText("Z");
    click(form, "Listele");
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    EXPECT_TRUE(
        run.prompter.messageTexts().contains(QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı")));
}

TEST_F(SalesTargetAnalysisTest, thePrintTotalsTheQuantitiesAndAveragesThePercentages) {
    db.exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR`) "
        "VALUES (?, 'R', 'LİMON', 'KG', '', 0, '', 0)",
        {company()});
    line(240, "P", "KG", 200, 4000);  // half sold: 50 % reached, 50 % left
    line(20, "P", "KG", 100, 1800);
    line(240, "R", "KG", 100, 1000);  // a quarter sold: 25 % and 75 %
    line(20, "R", "KG", 25, 250);
    // Called a second time, for the print template alone. The list of tables is empty, and the
    // lines written above are still there for the listing.
    prepare({"WRAPOR/satishedefanalizi.prt"}, {});
    open(kSalesTargetAnalysisClass);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    click(form, "Yazdir");
    ASSERT_TRUE(form->preview());
    QStringList texts;
    // Texts are gathered from all pages, so the check does not depend on the page the totals land
    // on.
    for (int page = 0; page < form->preview()->pageCount(); ++page)
        texts += form->preview()->prepared().texts(page);
    const int summary = int(texts.indexOf(QStringLiteral("TOPLAMLAR")));
    ASSERT_GE(summary, 0) << texts.join(u'|').toStdString();
    // Cut off at the heading of the totals, so a figure in an item's own row cannot satisfy the
    // checks.
    const QStringList totals = texts.mid(summary);
    // Quantities are added, 200 + 100 = 300 and 100 + 25 = 125. Percentages are averaged over the
    // rows, (50 + 25) / 2 = 37,50 and (50 + 75) / 2 = 62,50, whereas 125 out of 300 would give
    // about 41,67.
    EXPECT_TRUE(totals.contains(QStringLiteral("300"))) << totals.join(u'|').toStdString();     // HEDEF
    EXPECT_TRUE(totals.contains(QStringLiteral("125"))) << totals.join(u'|').toStdString();     // SATIS
    EXPECT_TRUE(totals.contains(QStringLiteral("37,50%"))) << totals.join(u'|').toStdString();  // Gerçek%
    EXPECT_TRUE(totals.contains(QStringLiteral("62,50%"))) << totals.join(u'|').toStdString();  // Kalan %
    form->preview()->close();
}

}  // namespace
}  // namespace zitra::reports
