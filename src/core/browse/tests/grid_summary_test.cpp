/*
 * Checks the sums, counts and averages shown under a grid, worked out over all rows, by group,
 * inside the widget and by a server statement. A row is a map from field to value, and each
 * SummaryCell turns the rows into one text, so the texts come back in the order of the cells.
 * receiptCells and line supply the cells and rows that several tests share. The last test takes
 * summaryTexts over a query's rows as the measure for the figures of summaryStatement, and it
 * empties and refills the stok table to do so.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QTableWidget>

#include "browse/grid_summary.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::browse {
namespace {

const QString kMask = QStringLiteral("###,##0.#0");

// The order here is the order of the expected texts below: amount, currency amount, then the
// count. The count has no mask, so it shows as a plain 3.
QList<SummaryCell> receiptCells() {
    return {{QStringLiteral("TUTAR"), SummaryCell::Kind::Sum, kMask},
            {QStringLiteral("DOVIZTUTAR"), SummaryCell::Kind::Sum, kMask},
            {QStringLiteral("FISNO"), SummaryCell::Kind::Count, {}}};
}

// An omitted date still puts FISTAR in the map, holding a null date. The mark IPTAL is never set
// here, so a test that needs it inserts it afterwards.
QVariantMap line(double fisno, const QString& account, double amount, double currency, QDate date = {}) {
    return {{QStringLiteral("FISNO"), fisno},
            {QStringLiteral("FIRADI"), account},
            {QStringLiteral("TUTAR"), amount},
            {QStringLiteral("DOVIZTUTAR"), currency},
            {QStringLiteral("FISTAR"), date}};
}

TEST(GridSummary, footerSumsEveryRowAndCountsTheRowsThatHoldTheField) {
    std::vector<QVariantMap> rows{line(1, "A", 1250.5, 10), line(2, "B", 0.25, 0), line(3, "A", 1000, 2.5)};
    rows.push_back({{QStringLiteral("TUTAR"), 4.0}});  // no FISNO: not counted
    // 1250.5 + 0.25 + 1000 + 4 gives 2.254,75. The last row has no DOVIZTUTAR either and adds
    // nothing there: 10 + 0 + 2.5 gives 12,50.
    EXPECT_EQ(summaryTexts(rows, receiptCells()), (QStringList{"2.254,75", "12,50", "3"}));
    // Without rows a sum is a formatted zero and a count is 0; an average differs and is empty, as
    // a later test shows.
    EXPECT_EQ(summaryTexts({}, receiptCells()), (QStringList{"0,00", "0,00", "0"}));
}

// A cancelled row stays in the list and out of every figure that names the mark; a cell without it counts
// every row.
TEST(GridSummary, aRowMarkedCancelledCountsInNoFigureThatLeavesItOut) {
    std::vector<QVariantMap> rows{line(1, "A", 1250.5, 10), line(2, "B", 0.25, 0), line(3, "A", 1000, 2.5)};
    rows[1].insert(QStringLiteral("IPTAL"), 1.0);
    // A mark of 0 must act like no mark at all: this row and the unmarked first one both stay in
    // the figures, and only the second drops out.
    rows[2].insert(QStringLiteral("IPTAL"), 0.0);
    QList<SummaryCell> cells = receiptCells();
    for (SummaryCell& cell : cells) cell.leftOutBy = QStringLiteral("IPTAL");
    // The average divides 2250.5 by the two rows left, giving 1.125,25. The closing sum names no
    // mark, so it takes in the cancelled 0.25 as well and ends at 2.250,75.
    cells << SummaryCell{QStringLiteral("TUTAR"), SummaryCell::Kind::Average, kMask, QStringLiteral("IPTAL")}
          << SummaryCell{QStringLiteral("TUTAR"), SummaryCell::Kind::Sum, kMask};
    EXPECT_EQ(summaryTexts(rows, cells), (QStringList{"2.250,50", "12,50", "2", "1.125,25", "2.250,75"}));
    const auto groups = groupSummaries(rows, QStringLiteral("FIRADI"), cells);
    ASSERT_EQ(groups.size(), 2u);
    // Group B holds just the cancelled row. The group is still listed and its row count is 1,
    // while its marked cells read as they would over no rows.
    EXPECT_EQ(groups[1].rows, 1);
    EXPECT_EQ(groups[1].texts, (QStringList{"0,00", "0,00", "0", "", "0,25"}));
}

TEST(GridSummary, averageTakesOnlyTheRowsThatHoldAValueAndIsEmptyWithoutOne) {
    const QList<SummaryCell> cells{{QStringLiteral("BIRIM"), SummaryCell::Kind::Average, kMask}};
    struct Case {
        std::vector<QVariantMap> rows;
        QString text;
    };
    const QList<Case> cases{
        {{{{"BIRIM", 3.0}}, {{"BIRIM", 4.5}}}, "3,75"},
        // A row without the figure (missing or NULL) neither counts nor pulls the average towards 0.
        {{{{"BIRIM", 2.0}},
          {{"TUTAR", 9.0}},
          {{"BIRIM", QVariant(QMetaType::fromType<double>())}},
          {{"BIRIM", 4.0}}},
         "3,00"},
        // A stored 0 is a value.
        {{{{"BIRIM", 0.0}}, {{"BIRIM", 1.0}}}, "0,50"},
        {{{{"TUTAR", 1.0}}}, ""},
        {{}, ""},
    };
    // One cell gives one text even when there is nothing to average, so the expected list holds a
    // single empty string and is not itself empty. In the second case 2 and 4 over two rows give
    // 3,00; dividing by all four rows would give 1,50.
    for (const Case& c : cases) EXPECT_EQ(summaryTexts(c.rows, cells), QStringList{c.text});
    // The groups average their own rows.
    const auto groups = groupSummaries(
        {{{"K", "A"}, {"BIRIM", 1.0}}, {{"K", "A"}, {"BIRIM", 2.0}}, {{"K", "B"}, {"BIRIM", 10.0}}},
        QStringLiteral("K"), cells);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].texts, QStringList{"1,50"});
    EXPECT_EQ(groups[1].texts, QStringList{"10,00"});
}

TEST(GridSummary, groupsAreOrderedByTheColumnsOwnValuesWithEmptyFirst) {
    // The equal accounts and dates are not next to each other, so grouping has to gather rows from
    // anywhere in the list: A takes rows 2 and 5, 20 + 1 = 21,00. The row with a null account
    // forms a group of its own.
    const std::vector<QVariantMap> rows{
        line(1, "B", 10, 1, QDate(2026, 12, 2)), line(2, "A", 20, 2, QDate(2026, 1, 15)),
        line(3, "B", 30, 3, QDate(2026, 12, 2)), line(4, {}, 5, 0, QDate(2026, 3, 1)),
        line(10, "A", 1, 0, QDate(2026, 1, 15))};

    struct Case {
        const char* field;
        QStringList values;
        QList<QStringList> texts;
    };
    const QList<Case> cases{
        {"FIRADI", {"", "A", "B"}, {{"5,00", "0,00", "1"}, {"21,00", "2,00", "2"}, {"40,00", "4,00", "2"}}},
        // Dates in calendar order, not in the order of their text.
        {"FISTAR",
         {"2026-01-15", "2026-03-01", "2026-12-02"},
         {{"21,00", "2,00", "2"}, {"5,00", "0,00", "1"}, {"40,00", "4,00", "2"}}},
        // Numbers as numbers: 10 after 4.
        {"FISNO", {"1", "2", "3", "4", "10"}, {}},
    };
    for (const Case& c : cases) {
        const auto groups = groupSummaries(rows, QString::fromLatin1(c.field), receiptCells());
        QStringList values;
        QList<QStringList> texts;
        for (const GroupSummary& group : groups) {
            // A QDate turns into ISO text here, which is why the expected dates are written year
            // first and not in the display form.
            values << group.value.toString();
            texts << group.texts;
        }
        EXPECT_EQ(values, c.values) << c.field;
        // The FISNO case leaves its texts empty because it checks nothing but the order of the
        // groups.
        if (!c.texts.isEmpty()) {
            EXPECT_EQ(texts, c.texts) << c.field;
        }
    }
}

TEST(GridSummary, widgetShowsTheFooterAndTheGroupsTheUserChoosesAndFollowsNewRows) {
    const QList<BrowseColumn> columns{
        {QStringLiteral("FIRADI"), QString::fromUtf8("Cari Ünvanı")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), kMask},
        {QStringLiteral("DOVIZTUTAR"), QString::fromUtf8("Döviz Tutar"), kMask}};
    GridSummary summary(receiptCells(), columns, GridSummary::Grouping::ByColumn);
    summary.setRows({line(1, "A", 100, 1), line(2, "B", 50, 0), line(3, "A", 25, 0)});
    EXPECT_EQ(summary.findChild<QLabel*>("footer_TUTAR")->text(), "175,00");
    EXPECT_EQ(summary.findChild<QLabel*>("footer_FISNO")->text(), "3");
    // The same table and combo box are used through the whole test, so setRows has to refill these
    // widgets and not replace them.
    auto* table = summary.findChild<QTableWidget*>("groupFooters");
    EXPECT_TRUE(table->isHidden());

    auto* box = summary.findChild<QComboBox*>("groupBy");
    // The combo box entries carry the field name as their data, so the column is looked up by
    // FIRADI and not by its heading. Changing the index is what triggers the grouping, as a user's
    // choice would.
    box->setCurrentIndex(box->findData(QStringLiteral("FIRADI")));
    EXPECT_EQ(summary.groupedBy(), "FIRADI");
    EXPECT_FALSE(table->isHidden());
    ASSERT_EQ(testing::shownRowCount(table), 2);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QString::fromUtf8("Cari Ünvanı"));
    // Column 0 holds the group's value and the cells follow in their own order, so the count,
    // third of the cells, is in column 3. Group A sums 100 + 25.
    EXPECT_EQ(testing::shownText(table, 0, 0), "A");
    EXPECT_EQ(testing::shownText(table, 0, 1), "125,00");
    EXPECT_EQ(testing::shownText(table, 0, 3), "2");

    // A new listing keeps the grouping and regroups what it lists.
    summary.setRows({line(4, "C", 7, 0)});
    ASSERT_EQ(testing::shownRowCount(table), 1);
    EXPECT_EQ(testing::shownText(table, 0, 0), "C");
    EXPECT_EQ(summary.findChild<QLabel*>("footer_TUTAR")->text(), "7,00");

    summary.groupBy({});
    EXPECT_TRUE(table->isHidden());
}

// The footer worked out by the server over a result gives what summing the result's rows gives, whatever
// narrows the result: a condition, a limit, a local filter of a limited list.
TEST(GridSummary, theServersFiguresOverAQueryAreThoseOfItsRows) {
    db::Database& db = testing::testDatabase();
    const QString company = QString::fromUtf8(testing::kCompany);
    testing::clearTables({"stok"});
    // The cards are built so that the cells differ: 200 ELMA and 50 ARMUT, group codes 1, 2, 3 in
    // turn, and a NULL price on every seventh card. 36 prices are NULL, so counting ALISFIYAT
    // gives 214 where counting KODU gives 250.
    for (int i = 0; i < 250; ++i)
        db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU, ALISFIYAT) VALUES (?, ?, ?, ?, ?)",
                {company, QString("K%1").arg(i, 3, 10, QChar('0')),
                 QString("%1 %2").arg(i < 200 ? "ELMA" : "ARMUT").arg(i, 3, 10, QChar('0')), i % 3 + 1,
                 i % 7 == 0 ? QVariant() : QVariant(i * 1.25)});
    // This card matches the data of the others in name and has a large price, so it would visibly
    // change the figures if the company were not tested.
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, ALISFIYAT) VALUES ('002', 'X1', 'ELMA X', 1000)");
    BrowseDeclaration list;
    list.table = "stok";
    list.fields = {"KODU", "ADI", "GRUPKODU", "ALISFIYAT"};
    list.keyColumns = {"KODU"};
    list.openingOrder = "ADI";
    // In the order of ADI the first 150 cards are the 50 ARMUT and ELMA 000 to 099. Group 2 has 49
    // cards among these and 83 in the whole company, so filtering before the limit would give
    // other figures.
    list.openingLimit = 150;
    list.searchKinds = {{"Adı", "ADI", {}}};
    // The group code 1 stands for a row's cancellation mark in the cells that leave such rows out.
    const QList<SummaryCell> cells{{"ALISFIYAT", SummaryCell::Kind::Sum, kMask},
                                   {"ALISFIYAT", SummaryCell::Kind::Count, {}},
                                   {"ALISFIYAT", SummaryCell::Kind::Average, kMask},
                                   {"KODU", SummaryCell::Kind::Count, {}},
                                   {"ALISFIYAT", SummaryCell::Kind::Sum, kMask, "GRUPKODU"},
                                   {"KODU", SummaryCell::Kind::Count, {}, "GRUPKODU"},
                                   {"ALISFIYAT", SummaryCell::Kind::Average, kMask, "GRUPKODU"}};
    struct Case {
        const char* name;
        ListQuery query;
        std::optional<LocalFilter> filter;
    };
    const std::vector<Case> cases{
        {"every row", allRowsQuery(list), std::nullopt},
        {"the opening limit", openingQuery(list), std::nullopt},
        {"a search", searchQuery(list, 0, "armut"), std::nullopt},
        {"a filter of the limited rows", openingQuery(list), LocalFilter{"GRUPKODU", 2}},
        {"a search finding nothing", searchQuery(list, 0, "kayısı"), std::nullopt},
    };
    for (const Case& c : cases) {
        const Statement rows = pageStatement(list, company, c.query, c.filter, 0, 0);
        const Statement figures = summaryStatement(list, company, c.query, c.filter, cells);
        const std::vector<QVariantMap> figureRows = db.rows(figures.sql, figures.params);
        // The figures come as one row even when the search finds nothing. The check has to stop
        // the test, because front() on an empty vector is undefined.
        ASSERT_EQ(figureRows.size(), 1u) << c.name;
        EXPECT_EQ(summaryTextsOfFigures(figureRows.front(), cells),
                  summaryTexts(db.rows(rows.sql, rows.params), cells))
            << c.name;
    }
    // Fixed numbers are needed beside the comparison above, which would still agree if both
    // statements took in the same wrong rows. Of the 250 cards 84 are in group 1, leaving 166;
    // groups 2 and 3 stay in, so a mark other than 1 does not leave a row out.
    const Statement all = summaryStatement(list, company, allRowsQuery(list), std::nullopt, cells);
    const QStringList allTexts = summaryTextsOfFigures(db.rows(all.sql, all.params).front(), cells);
    EXPECT_EQ(allTexts[3], "250") << "another company's card is not counted";
    EXPECT_EQ(allTexts[5], "166") << "the rows of group 1 are left out";
}

}  // namespace
}  // namespace zitra::browse
