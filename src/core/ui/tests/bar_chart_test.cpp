#include <gtest/gtest.h>

#include <QImage>

#include "ui/bar_chart.h"

namespace {

using zitra::ui::BarChart;

TEST(BarChart, eachBarIsMarkedWithItsShareOfTheTotal) {
    BarChart chart;
    chart.setBars({{"Ocak", 25}, {"Şubat", 75}, {"Mart", 0}, {"Nisan", -10}});
    EXPECT_EQ(chart.mark(0), "Ocak %25");
    EXPECT_EQ(chart.mark(1), "Şubat %75");
    EXPECT_EQ(chart.mark(2), "Mart %0");
    EXPECT_EQ(chart.mark(3), "Nisan %0");
    chart.setBars({{"Ocak", 0}});
    EXPECT_EQ(chart.mark(0), "Ocak");
}

TEST(BarChart, barsAreDrawnInTheirOwnColoursAndAnEmptyChartDrawsNothing) {
    BarChart chart;
    chart.resize(400, 200);
    const QImage empty = chart.grab().toImage();
    chart.setBars({{"Ocak", 10}, {"Şubat", 20}});
    const QImage drawn = chart.grab().toImage();
    EXPECT_NE(empty, drawn);
    // The middle of each bar's foot carries a colour of its own.
    const QColor first = drawn.pixelColor(100, 150);
    const QColor second = drawn.pixelColor(300, 150);
    EXPECT_NE(first, second);
    EXPECT_NE(first, chart.palette().base().color());
}

}  // namespace
