#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace zitra::ui {

// A plain bar chart: one bar per value, each in its own colour, marked with its label and its share of the
// total in percent. Values below zero draw no bar.
class BarChart : public QWidget {
  public:
    struct Bar {
        QString label;
        double value = 0;
    };

    explicit BarChart(QWidget* parent = nullptr);

    void setBars(QList<Bar> bars);
    const QList<Bar>& bars() const { return bars_; }
    // The mark under bar i: "Ocak %25" (the share rounded to a whole percent; no share when the total is 0).
    QString mark(int index) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<Bar> bars_;
};

}  // namespace zitra::ui
