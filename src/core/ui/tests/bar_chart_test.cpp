/*
 * Checks the bar chart through the Qt Charts objects it builds, not through pixels. Each test
 * hands bars to setBars and then reads back the marks, the stacked series, the axes or the legend.
 * Calling setBars again on the same chart shows what a redraw replaces and what it keeps.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "ui/bar_chart.h"

namespace {

using zitra::ui::BarChart;

// Null means either that the chart does not hold exactly one series or that the series is of
// another type, so callers assert on it before reading the bar sets.
QStackedBarSeries* drawnSeries(BarChart& chart) {
    const QList<QAbstractSeries*> series = chart.chart()->series();
    return series.size() == 1 ? qobject_cast<QStackedBarSeries*>(series.front()) : nullptr;
}

TEST(BarChart, eachBarIsMarkedWithItsShareOfTheTotal) {
    BarChart chart;
    // The negative bar counts as zero in the total as well as in its own mark: 25 of 100 is 25%,
    // whereas a total of 90 would give about 28%.
    chart.setBars({{"Ocak", 25}, {"Şubat", 75}, {"Mart", 0}, {"Nisan", -10}});
    EXPECT_EQ(chart.mark(0), "Ocak %25");
    EXPECT_EQ(chart.mark(1), "Şubat %75");
    EXPECT_EQ(chart.mark(2), "Mart %0");
    EXPECT_EQ(chart.mark(3), "Nisan %0");
    // With a total of zero there is no share to compute, so the mark is the bare name without a
    // percentage.
    chart.setBars({{"Ocak", 0}});
    EXPECT_EQ(chart.mark(0), "Ocak");
}

TEST(BarChart, theChartViewDrawsOneBarPerValueInItsOwnColourLabelledWithItsMark) {
    BarChart chart;
    // The total is 10 + 30 = 40, the -5 left out, which gives the marks 25%, 75% and 0%.
    chart.setBars({{"Ocak", 10}, {"Şubat", 30}, {"Mart", -5}});
    QStackedBarSeries* series = drawnSeries(chart);
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->count(), 3);
    QSet<QRgb> colours;
    const QStringList marks{"Ocak %25", "Şubat %75", "Mart %0"};
    const QList<double> drawn{10, 30, 0};  // a value below zero draws no bar
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each bar is a set of its own, which is what gives it its own colour and label; the set
        // holds a value for each category, zero in all but its own.
        QBarSet* set = series->barSets().at(i);
        EXPECT_EQ(set->label(), marks[i]);
        // The bar stands in its own category only.
        for (int slot = 0; slot < 3; ++slot) EXPECT_DOUBLE_EQ(set->at(slot), slot == i ? drawn[i] : 0.0);
        colours.insert(set->color().rgb());
    }
    EXPECT_EQ(colours.size(), 3);

    const auto bottom = chart.chart()->axes(Qt::Horizontal);
    ASSERT_EQ(bottom.size(), 1);
    auto* categories = qobject_cast<QBarCategoryAxis*>(bottom.front());
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->categories(), (QStringList{"Ocak", "Şubat", "Mart"}));
    const auto left = chart.chart()->axes(Qt::Vertical);
    ASSERT_EQ(left.size(), 1);
    auto* values = qobject_cast<QValueAxis*>(left.front());
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->min(), 0);
    EXPECT_GE(values->max(), 30);
}

TEST(BarChart, newBarsReplaceTheDrawnOnesAndNoBarsDrawAnEmptyChart) {
    BarChart chart;
    chart.setBars({{"Ocak", 10}, {"Şubat", 30}});
    // A bar of value zero still gets a set and a label, so the count is 1 here and not 0.
    chart.setBars({{"Mart", 0}});
    ASSERT_NE(drawnSeries(chart), nullptr);
    ASSERT_EQ(drawnSeries(chart)->count(), 1);
    EXPECT_EQ(drawnSeries(chart)->barSets().front()->label(), "Mart");
    EXPECT_EQ(chart.chart()->axes().size(), 2);  // the same two axes, not one pair more per drawing
    // An empty list leaves the series in place with no sets in it, and the legend is hidden.
    chart.setBars({});
    ASSERT_NE(drawnSeries(chart), nullptr);
    EXPECT_EQ(drawnSeries(chart)->count(), 0);
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
}

// The value axis reads in whole numbers whatever the bars hold: no two of its labels read the same (an empty
// chart's 0..1 axis once read 0, 0, 0, 1, 1, 1), and the highest bar stays within it.
TEST(BarChart, theValueAxisStepsInWholeNumbersSoNoTwoLabelsReadTheSame) {
    const QList<QList<BarChart::Bar>> cases{{},
                                            {{"Ocak", 0}, {"Şubat", 0}},
                                            {{"Ocak", 0.4}},
                                            {{"Ocak", 1}},
                                            {{"Ocak", 1.2}},
                                            {{"Ocak", 2.5}},
                                            {{"Ocak", 3}},
                                            {{"Ocak", 7}, {"Şubat", 4.5}},
                                            {{"Ocak", 30}},
                                            {{"Ocak", 1234.56}}};
    // One chart serves all the cases, so each is drawn over the axes the previous one left.
    BarChart chart;
    for (const QList<BarChart::Bar>& bars : cases) {
        chart.setBars(bars);
        double highest = 0;
        for (const BarChart::Bar& bar : bars) highest = std::max(highest, bar.value);
        SCOPED_TRACE(highest);
        const auto left = chart.chart()->axes(Qt::Vertical);
        ASSERT_EQ(left.size(), 1);
        const auto* values = qobject_cast<QValueAxis*>(left.front());
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->min(), 0);
        EXPECT_GE(values->max(), highest);
        // The step below divides by the tick count less one, so fewer than two ticks must stop the
        // test here.
        ASSERT_GE(values->tickCount(), 2);
        QStringList labels;
        const double step = (values->max() - values->min()) / (values->tickCount() - 1);
        for (int tick = 0; tick < values->tickCount(); ++tick) {
            const double value = values->min() + tick * step;
            EXPECT_DOUBLE_EQ(value, std::round(value)) << tick;
            // Formatted with the axis's own label format, so rounding in that format shows up as
            // repeated labels.
            labels << QString::asprintf(values->labelFormat().toLatin1().constData(), value);
        }
        // The set drops duplicates: 0, 0, 0, 1, 1, 1 would leave 2 entries against 6 labels.
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size())
            << labels.join(" ").toStdString();
    }
}

}  // namespace
