#pragma once

#include <QList>
#include <QString>
#include <QtCharts/QChartView>

class QBarCategoryAxis;
class QStackedBarSeries;
class QValueAxis;

namespace zitra::ui {

// A bar chart drawn by Qt Charts: one bar per value over a category axis of the bars' names and a value axis,
// each bar in its own colour and labelled with its mark (its name and its share of the total in percent).
// Values below zero draw no bar.
class BarChart : public QChartView {
  public:
    struct Bar {
        QString label;
        double value = 0;
    };

    explicit BarChart(QWidget* parent = nullptr);

    void setBars(QList<Bar> bars);
    const QList<Bar>& bars() const { return bars_; }
    // The mark of bar i: "Ocak %25" (the share rounded to a whole percent; no share when the total is 0).
    QString mark(int index) const;

    QSize sizeHint() const override;

  private:
    void redraw();

    QList<Bar> bars_;
    QStackedBarSeries* series_ = nullptr;
    QBarCategoryAxis* categories_ = nullptr;
    QValueAxis* values_ = nullptr;
};

}  // namespace zitra::ui
