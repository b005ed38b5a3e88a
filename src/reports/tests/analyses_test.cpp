// The monthly and general analyses and the business status table.
#include "reports/analyses.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"
#include "ui/bar_chart.h"
#include "ui/date_box.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

// The tests write movements, stock lines and cheques straight into the tables, then call the query
// functions or open a window and compare with sums worked out by hand. Analyses are picked by
// their position in amountAnalyses() and quantityAnalyses(), so a new order in those lists changes
// what a test measures: among the amounts, 0 is taken as sales and 4 as collections.
class AnalysesTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/durumraporu.prt"},
                {"carihareket", "stkdet", "stok", "cekdetay", "senetdetay", "firmacekdetay",
                 "firmasenetdetay", "mustericekdetay", "musterisenetdetay", "bankacarihesabacekdetay"});
        // The window tests open their forms by class name, which needs the forms registered in
        // this context first.
        registerReportsForms(run.context.forms());
    }
    // The amount goes to TUTAR, which the monthly and general analyses sum. Debit and credit go to
    // BORC and ALACAK, from which the status table takes its open balances. A test fills the side
    // it needs and leaves the other at 0.
    void movement(double account, const char* name, const char* kind, double amount, const QDate& date,
                  double debit = 0, double credit = 0, const QString& owner = company()) {
        // The values follow the column list, not the parameter order: the date stands before the
        // kind.
        db.exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, TARIH, ISLEMTURU, TUTAR, BORC, ALACAK) "
            "VALUES (?, "
            "?, ?, ?, ?, ?, ?, ?)",
            {owner, account, QString::fromUtf8(name), date, QString::fromLatin1(kind), amount, debit,
             credit});
    }
    static QVariantMap month(const std::vector<QVariantMap>& rows, std::size_t row) { return rows.at(row); }
    const AnalysisKind& sales() const { return amountAnalyses()[0]; }
};

// Kinds 20 and 100 both count as sales, so March is 100 + 50.25 = 150.25. Account 5 still gives
// two rows because its name is part of the grouping. The collection of 999 and the 7 of company
// 002 would show in March if the kind or company filter were lost.
TEST_F(AnalysesTest, anAccountsSalesOfOneMonthAddUpUnderItsNameAndMonth) {
    movement(5, "ALICI", "20", 100, QDate(2025, 3, 15));
    movement(5, "ALICI", "100", 50.25, QDate(2025, 3, 20));
    movement(5, "ALICI ESKİ", "225", 1, QDate(2025, 4, 1));  // another spelling: a line of its own
    movement(5, "ALICI", "22", 999, QDate(2025, 3, 1));      // a collection
    movement(5, "ALICI", "20", 7, QDate(2025, 3, 1), 0, 0, "002");
    const std::vector<QVariantMap> rows =
        monthlyAmounts(db, company(), QDate(2025, 1, 1), QDate(2025, 12, 31), sales(), false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["FIRMAADI"].toString(), "ALICI");
    EXPECT_DOUBLE_EQ(rows[0]["MART"].toDouble(), 150.25);
    EXPECT_DOUBLE_EQ(rows[0]["NISAN"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(rows[0]["TOPLAM"].toDouble(), 150.25);
    EXPECT_DOUBLE_EQ(rows[1]["NISAN"].toDouble(), 1);
}

// The month columns carry no year. Over December 2024 to January 2025 ARALIK holds the 10 alone;
// over both full years it holds 10 + 30 = 40, while OCAK stays 20 in either range.
TEST_F(AnalysesTest, monthsAreSummedWithoutTheirYear) {
    movement(5, "A", "20", 10, QDate(2024, 12, 5));
    movement(5, "A", "20", 20, QDate(2025, 1, 5));
    movement(5, "A", "20", 30, QDate(2025, 12, 5));
    const struct {
        QDate from, to;
        double december, january;
    } cases[] = {{QDate(2024, 12, 1), QDate(2025, 1, 31), 10, 20},
                 {QDate(2024, 1, 1), QDate(2025, 12, 31), 40, 20}};
    for (const auto& c : cases) {
        const std::vector<QVariantMap> rows = monthlyAmounts(db, company(), c.from, c.to, sales(), false);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0]["ARALIK"].toDouble(), c.december);
        EXPECT_DOUBLE_EQ(rows[0]["OCAK"].toDouble(), c.january);
    }
}

// The general sales drop the 40 on account 0 and keep 60. The collections take accounts 0 and -1
// too: 15 + 5 = 20.
TEST_F(AnalysesTest, theGeneralSalesLeaveOutRowsWithoutAnAccountAndCollectionsDoNot) {
    movement(0, "PERAKENDE", "100", 40, QDate(2025, 5, 1));
    movement(5, "A", "20", 60, QDate(2025, 5, 2));
    movement(0, "A", "22", 15, QDate(2025, 5, 3));
    movement(-1, "A", "22", 5, QDate(2025, 5, 3));
    const QDate from(2025, 1, 1), to(2025, 12, 31);
    EXPECT_DOUBLE_EQ(generalTotals(db, company(), from, to, amountAnalyses()[0])["MAYIS"].toDouble(), 60);
    EXPECT_DOUBLE_EQ(generalTotals(db, company(), from, to, amountAnalyses()[4])["MAYIS"].toDouble(), 20);
    // The monthly window's sales take every row.
    EXPECT_EQ(monthlyAmounts(db, company(), from, to, sales(), false).size(), 2u);
}

TEST_F(AnalysesTest, quantitiesAreSummedPerItemAsStoredAndSalesNeedAnAccount) {
    // SIRA is fixed at 1, so the running number gives each line a document of its own.
    const auto line = [&](int type, double account, const char* item, double quantity) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, MALKODU, MALADI, MIKTAR) "
            "VALUES "
            "(?, ?, ?, 1, ?, ?, ?, 'PORTAKAL', ?)",
            {company(), type, ++number, QDate(2025, 2, 3), account, QString::fromLatin1(item), quantity});
    };
    line(20, 5, "P1", 10);
    line(225, 5, "P1", 2.5);
    line(20, 0, "P1", 100);  // no account
    line(21, 0, "P1", 3);    // returns count without one
    const QDate from(2025, 1, 1), to(2025, 12, 31);
    const std::vector<QVariantMap> sold = monthlyQuantities(db, company(), from, to, quantityAnalyses()[0]);
    ASSERT_EQ(sold.size(), 1u);
    // 10 of kind 20 and 2.5 of kind 225 make 12.5; the 100 without an account would raise it to
    // 112.5.
    EXPECT_DOUBLE_EQ(sold[0]["SUBAT"].toDouble(), 12.5);
    const std::vector<QVariantMap> returned =
        monthlyQuantities(db, company(), from, to, quantityAnalyses()[1]);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_DOUBLE_EQ(returned[0]["TOPLAM"].toDouble(), 3);
}

// The stock value is 10 x 2.5 = 25: item B's negative stock would take 400 off if it were counted.
// Balances are netted per account: 100 - 30 = 70 is a receivable, 45.5 a payable, and the closed
// account adds to neither. Cheque receivables join two tables, 12 + 8 = 20, and the 1000 of TIP
// 'A' stays out.
TEST_F(AnalysesTest, theStatusTableKeepsItsEightRowsEachFillingOneColumn) {
    db.exec("INSERT INTO stok (SIRKOD, KODU, MEVCUT, ALISFIYAT) VALUES (?, 'A', 10, 2.5), (?, 'B', -4, 100)",
            {company(), company()});
    movement(1, "BORÇLU", "20", 0, kToday, 100, 30);
    movement(2, "ALACAKLI", "10", 0, kToday, 0, 45.5);
    movement(3, "KAPALI", "20", 0, kToday, 20, 20);
    db.exec(
        "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, TIP, TUTAR) VALUES (?, 26, 1, 'B', 11), (?, 27, 2, "
        "'B', 12), "
        "(?, 100, 3, 'B', 13), (?, 27, 4, 'A', 1000)",
        {company(), company(), company(), company()});
    db.exec("INSERT INTO mustericekdetay (SIRKOD, FISTUR, FISNO, TIP, TUTAR) VALUES (?, 27, 1, 'B', 8)",
            {company()});
    const std::vector<QVariantMap> rows = businessStatus(db, company());
    ASSERT_EQ(rows.size(), 8u);
    const struct {
        const char* caption;
        const char* column;
        double value;
    } cases[] = {
        {"Stok Değeri Alis Fiyati Üzerinden", "ALACAK", 25}, {"İşletmenin  Açık Alacakları", "ALACAK", 70},
        {"İşletmenin Açık Borçları", "BORC", 45.5},          {"İşletmenin Çek Borçları", "BORC", 11},
        {"İşletmenin Senet Borçları Toplamı", "BORC", 0},    {"İşletmenin Çek Alacakları", "ALACAK", 20},
        {"İşletmenin Senet Alacaklar", "ALACAK", 0},         {"Bankadaki Çek Alacakları", "ALACAK", 13}};
    // Rows and cases are matched by position, so the order of the table is checked too. The size
    // assertion above keeps i within the eight cases.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& c = cases[i];
        // Captions are compared letter for letter, including the double space in the second one.
        EXPECT_EQ(rows[i]["ACIKLAMA"].toString(), QString::fromUtf8(c.caption));
        EXPECT_DOUBLE_EQ(rows[i][c.column].toDouble(), c.value) << c.caption;
        // The column a row does not fill must be null; a 0 there would fail.
        EXPECT_TRUE(rows[i][QLatin1String(c.column) == "BORC" ? "ALACAK" : "BORC"].isNull()) << c.caption;
    }
    // With no movements left, the two open balances turn null instead of 0.
    zitra::testing::clearTables({"carihareket"});
    const std::vector<QVariantMap> none = businessStatus(db, company());
    EXPECT_TRUE(none[1]["ALACAK"].isNull());
    EXPECT_TRUE(none[2]["BORC"].isNull());
}

// The order of clicks matters: printing is tried before the first listing, when there are no rows
// yet, and again once the grid holds its eight rows.
TEST_F(AnalysesTest, theStatusWindowRunsSaysItIsDoneAndRefusesAnEmptyPrint) {
    open(kBusinessStatusClass);
    EXPECT_EQ(form->windowTitle(), "İşletme Durum Raporu");
    EXPECT_TRUE(widget<QLabel>(form, "notice")->text().startsWith("1) İşletme Raporunu"));
    EXPECT_EQ(widget<QPushButton>(form, "Listele")->text(), "Çalıştır");
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak  Bilgi yok"});
    // Without this the refusal would still be in the list, and the exact comparison after the
    // listing would fail.
    run.prompter.clearRecorded();
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Rapor Tamamlandı"});
    EXPECT_EQ(shownRowCount(form->grid()), 8);
    // Row 3, counted from 0, is the cheque debts. This test enters no cheque, and the sum shows as
    // 0,00 and not as an empty cell.
    EXPECT_EQ(shownText(form->grid(), 3, 1), "0,00");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

// Both windows go through the same steps; they differ in their grid names, their columns and the
// chart. The default range runs from 1 January 2025 to kToday, and the movement of 15 March has to
// lie inside it.
TEST_F(AnalysesTest, theWindowsShowEachAnalysisOnItsTabAndTheGeneralOneChartsTheMonths) {
    movement(5, "ALICI", "20", 100, QDate(2025, 3, 15));
    for (const char* className : {kMonthlyAnalysesClass, kGeneralAnalysesClass}) {
        SCOPED_TRACE(className);
        // The QPointer turns null if the window is destroyed elsewhere, which keeps the delete at
        // the end of the round harmless.
        QPointer<QWidget> window = run.context.forms().open(QString::fromLatin1(className));
        ASSERT_TRUE(window);
        window->show();
        EXPECT_EQ(widget<zitra::ui::DateBox>(window, "fromDate")->date(), QDate(2025, 1, 1));
        EXPECT_EQ(widget<zitra::ui::DateBox>(window, "toDate")->date(), kToday);
        const bool monthly = QLatin1String(className) == kMonthlyAnalysesClass;
        auto* grid = widget<QTableView>(window, monthly ? "grid_amount0" : "grid_general0");
        // Opening the window lists nothing; the rows come with the click on Calistir.
        EXPECT_EQ(shownRowCount(grid), 0);
        click(window, "Calistir");
        ASSERT_EQ(shownRowCount(grid), 1);
        // March is the third month. The monthly grid has two columns ahead of January, so March is
        // 2 + 2 = 4; the general grid starts with January, so it is 2.
        EXPECT_EQ(shownText(grid, 0, monthly ? 4 : 2), "100,00");
        if (monthly) {
            EXPECT_EQ(shownText(grid, 0, 1), "ALICI");
            // The movement is a sale, so the collections grid stays empty after the same run.
            EXPECT_EQ(shownRowCount(widget<QTableView>(window, "grid_amount4")), 0);
        } else {
            auto* chart = widget<ui::BarChart>(window, "chart_general0");
            ASSERT_EQ(chart->bars().size(), 12);
            EXPECT_DOUBLE_EQ(chart->bars()[2].value, 100);
            EXPECT_EQ(chart->bars()[2].label, "Mart");
        }
        delete window.data();
    }
}

// What the chart view draws: each bar's value and label, read from the chart's series.
struct DrawnBars {
    QList<double> values;
    QStringList labels;
};

// Each month is a bar set of its own with its value at its own position, so the bars are read
// along the diagonal: set 2 at position 2 is March. Anything but one stacked series gives an empty
// result, which the caller's size check reports.
DrawnBars drawnBars(ui::BarChart* chart) {
    DrawnBars drawn;
    const QList<QAbstractSeries*> series = chart->chart()->series();
    if (series.size() != 1)
        return drawn;
    auto* bars = qobject_cast<QStackedBarSeries*>(series.front());
    if (!bars)
        return drawn;
    for (int i = 0; i < bars->count(); ++i) {
        drawn.values.append(bars->barSets().at(i)->at(i));
        drawn.labels.append(bars->barSets().at(i)->label());
    }
    return drawn;
}

// Sales total 500 + 2500 + 1000 = 4000, so the shares are 12.5, 62.5 and 25 percent. The halves go
// up, to 13 and 63, and the labels may therefore add up to 101. The purchase of 300 appears in
// chart_general2 alone, as 100 percent of its own total.
TEST_F(AnalysesTest, theGeneralChartDrawsTheCurrentRowsTwelveMonthsWithTheirShares) {
    movement(5, "ALICI", "20", 500, QDate(2025, 1, 10));
    movement(5, "ALICI", "20", 1500, QDate(2025, 3, 5));
    movement(6, "DİĞER", "100", 1000, QDate(2025, 3, 20));
    movement(5, "ALICI", "225", 1000, QDate(2025, 5, 2));
    movement(7, "SATICI", "10", 300, QDate(2025, 2, 1));
    QPointer<QWidget> window = run.context.forms().open(QString::fromLatin1(kGeneralAnalysesClass));
    ASSERT_TRUE(window);
    window->resize(1024, 700);
    window->show();
    // A click gives a field the focus only in the active window, as on the screen.
    window->activateWindow();
    // Activation arrives through the event loop, so the test waits for it before it clicks and
    // types.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    click(window, "Calistir");
    const QStringList months{"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                             "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    const struct {
        const char* chart;
        QList<double> values;
        QStringList marks;  // the months not named carry their name and a share of 0
        bool shares;
    } cases[] = {
        {"chart_general0",
         {500, 0, 2500, 0, 1000, 0, 0, 0, 0, 0, 0, 0},
         {"Ocak %13", "Şubat %0", "Mart %63", "Nisan %0", "Mayıs %25"},
         true},
        {"chart_general2",
         {0, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {"Ocak %0", "Şubat %100", "Mart %0"},
         true},
        {"chart_general1", QList<double>(12, 0.0), {}, false},  // no returns: no share to show
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chart);
        auto* chart = widget<ui::BarChart>(window, c.chart);
        const DrawnBars drawn = drawnBars(chart);
        // The sums are whole numbers, which a double holds exactly, so the lists can be compared
        // without a tolerance.
        EXPECT_EQ(drawn.values, c.values);
        ASSERT_EQ(drawn.labels.size(), 12);
        for (int month = 0; month < 12; ++month) {
            // A month listed in marks takes its label from there. Later months get their name with
            // %0, or the bare name where the analysis has no total to share.
            const QString expected = month < c.marks.size() ? c.marks[month]
                                     : c.shares             ? months[month] + QStringLiteral(" %0")
                                                            : months[month];
            EXPECT_EQ(drawn.labels[month], expected) << month;
        }
        // value(0) gives null when the chart has no such axis, so the assertion fails cleanly
        // instead of reading past the list.
        auto* categories = qobject_cast<QBarCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
        ASSERT_NE(categories, nullptr);
        EXPECT_EQ(categories->categories(), months);
        EXPECT_NE(qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).value(0)), nullptr);
    }

    // Another run makes another row current: the chart follows it.
    auto* from = widget<zitra::ui::DateBox>(window, "fromDate");
    // Typing 03 from position 3 replaces the month alone: 1 January becomes 1 March.
    zitra::testing::clickIntoDateAndType(from, 3, "03");
    ASSERT_EQ(from->date(), QDate(2025, 3, 1));
    click(window, "Calistir");
    const DrawnBars again = drawnBars(widget<ui::BarChart>(window, "chart_general0"));
    // January's 500 now lies before the range and the total falls to 3500, so March is 2500 / 3500
    // = 71 percent and May 1000 / 3500 = 29.
    EXPECT_EQ(again.values, (QList<double>{0, 0, 2500, 0, 1000, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(again.labels.mid(0, 5),
              (QStringList{"Ocak %0", "Şubat %0", "Mart %71", "Nisan %0", "Mayıs %29"}));
    delete window.data();
}

}  // namespace
}  // namespace zitra::reports
