#pragma once

#include <QObject>
#include <QPushButton>
#include <QString>
#include <cmath>
#include <functional>

#include "text/source_text.h"
#include "ui/guarded.h"

// Small pieces several orchard windows and reports share.
namespace zitra::orchard {

// A button of the window `parent` named `name` that runs `run` when clicked.
inline QPushButton* button(QWidget* parent, const char* caption, const char* name,
                           std::function<void()> run) {
    auto* pushButton = new QPushButton(text::s(caption), parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    ui::connect(pushButton, &QPushButton::clicked, parent, std::move(run));
    return pushButton;
}

// The intake reports sum their weights and amounts at ten-thousandths, half away from zero.
inline double tenThousandths(double value) {
    return std::round(value * 10000.0) / 10000.0;
}

}  // namespace zitra::orchard
