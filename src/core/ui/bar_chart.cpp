#include "ui/bar_chart.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace zitra::ui {

namespace {

// The value axis's lines, as the chart draws them unless told otherwise.
constexpr int kValueTicks = 5;

}  // namespace

BarChart::BarChart(QWidget* parent) : QChartView(parent) {
    setMinimumHeight(160);
    setRenderHint(QPainter::Antialiasing);
    QChart* drawn = chart();
    drawn->setMargins(QMargins(4, 4, 4, 4));
    drawn->legend()->setAlignment(Qt::AlignRight);
    // Stacked sets of one value each put every bar in the middle of its own category at full width, so each
    // bar takes its own colour and its mark as its label (shown beside its colour in the legend).
    series_ = new QStackedBarSeries(drawn);
    series_->setBarWidth(0.7);
    drawn->addSeries(series_);
    categories_ = new QBarCategoryAxis(drawn);
    // Upright, twelve month names stay whole beside the legend in a window of 1024 pixels.
    categories_->setLabelsAngle(-90);
    drawn->addAxis(categories_, Qt::AlignBottom);
    series_->attachAxis(categories_);
    values_ = new QValueAxis(drawn);
    values_->setLabelFormat(QStringLiteral("%.0f"));
    drawn->addAxis(values_, Qt::AlignLeft);
    series_->attachAxis(values_);
    redraw();
}

void BarChart::setBars(QList<Bar> bars) {
    bars_ = std::move(bars);
    redraw();
}

QString BarChart::mark(int index) const {
    double total = 0;
    for (const Bar& bar : bars_) total += std::max(0.0, bar.value);
    const Bar& bar = bars_.at(index);
    if (total <= 0)
        return bar.label;
    return QStringLiteral("%1 %%2").arg(bar.label).arg(std::lround(std::max(0.0, bar.value) * 100 / total));
}

QSize BarChart::sizeHint() const {
    return {480, 220};
}

void BarChart::redraw() {
    series_->clear();
    categories_->clear();
    QStringList names;
    double highest = 0;
    for (int i = 0; i < bars_.size(); ++i) {
        names.append(bars_[i].label);
        auto* set = new QBarSet(mark(i));
        set->setColor(QColor::fromHsv((i * 360 / int(bars_.size())) % 360, 160, 220));
        set->setBorderColor(set->color().darker(130));
        for (int slot = 0; slot < bars_.size(); ++slot)
            set->append(slot == i ? std::max(0.0, bars_[i].value) : 0.0);
        highest = std::max(highest, bars_[i].value);
        series_->append(set);
    }
    categories_->append(names);
    // The labels are whole numbers: an axis whose steps are below one (an empty chart's 0..1, small values)
    // counts in whole units instead, so no two labels read the same.
    values_->setTickCount(kValueTicks);
    values_->setRange(0, highest > 0 ? highest : 1);
    values_->applyNiceNumbers();
    if ((values_->max() - values_->min()) / (values_->tickCount() - 1) < 1) {
        const double top = std::max(1.0, std::ceil(values_->max()));
        values_->setRange(0, top);
        values_->setTickCount(int(top) + 1);
    }
    chart()->legend()->setVisible(!bars_.isEmpty());
}

}  // namespace zitra::ui
