#pragma once

// Whether a window fits a laptop's 1366 x 768 screen with its buttons in reach, checked headless from the
// window's layout rather than from a real screen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLayout>
#include <QSize>
#include <QWidget>

namespace zitra::shell::test {

// 1366 x 768 less a 40-pixel task bar and a 30-pixel title bar.
inline constexpr QSize kLaptopClientArea{1366, 768 - 40 - 30};

// The window can be laid out within the laptop's area, opens no larger than it, and laid out there every
// button it shows lies inside the window.
inline void expectFitsALaptop(QWidget* window) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->show();
    const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
    EXPECT_LE(needed.width(), kLaptopClientArea.width());
    EXPECT_LE(needed.height(), kLaptopClientArea.height());
    if (!window->isMaximized()) {
        EXPECT_LE(window->width(), kLaptopClientArea.width());
        EXPECT_LE(window->height(), kLaptopClientArea.height());
    }
    window->resize(window->sizeHint().boundedTo(kLaptopClientArea).expandedTo(needed));
    if (window->layout())
        window->layout()->activate();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->width() == 0 || button->window() != window)
            continue;
        const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(place))
            << button->objectName().toStdString() << " " << button->text().toStdString() << " at "
            << place.x() << "," << place.y() << " in " << window->width() << "x" << window->height();
    }
}

}  // namespace zitra::shell::test
