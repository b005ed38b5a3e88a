#include "ui/bar_chart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zitra::ui {

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(160);
}

void BarChart::setBars(QList<Bar> bars) {
    bars_ = std::move(bars);
    update();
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

void BarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (bars_.isEmpty())
        return;
    double highest = 0;
    for (const Bar& bar : bars_) highest = std::max(highest, bar.value);
    const int markHeight = fontMetrics().height() + 4;
    const QRect area = rect().adjusted(8, 8, -8, -markHeight - 4);
    const double slot = double(area.width()) / bars_.size();
    for (int i = 0; i < bars_.size(); ++i) {
        const double share = highest > 0 ? std::max(0.0, bars_[i].value) / highest : 0;
        const int height = int(std::lround(share * area.height()));
        const QRectF bar(area.left() + i * slot + slot * 0.15, area.bottom() - height, slot * 0.7, height);
        painter.fillRect(bar, QColor::fromHsv((i * 360 / bars_.size()) % 360, 160, 220));
        painter.setPen(palette().text().color());
        painter.drawText(QRectF(area.left() + i * slot, area.bottom() + 2, slot, markHeight),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, mark(i));
    }
}

}  // namespace zitra::ui
