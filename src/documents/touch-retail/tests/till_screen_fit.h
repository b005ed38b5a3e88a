#pragma once

// Whether a window of the till shows everything whole on its 1024 x 768 screen, checked widget by widget from
// the window's layout: each text measured with the font its widget draws it with (so the check holds whatever
// fonts the machine has), each button inside the window, uncovered, touch high and on no other button.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include "testing/batch_members.h"

namespace zitra::documents::test {

inline constexpr QSize kTillScreen{1024, 768};
inline constexpr int kTouchHeight = 49;

inline std::string described(const QWidget* widget) {
    return (widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName()).toStdString();
}

// Shown to the user: visible in the window and not a part of a line grid (whose cells scroll).
inline bool shownOutsideGrids(const QWidget* widget, const QWidget* window) {
    if (!widget->isVisibleTo(window) || widget->width() <= 0 || widget->height() <= 0)
        return false;
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(up))
            return false;
    return true;
}

// The width a line edit has for its text: its contents less its text margins and the two pixels a side it
// keeps clear of the text.
inline int textRoom(const QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

// Every field's value whole (`values` gives the value a field must show by its object name, else its own
// text), every label, hint, group title, button caption and tab whole.
inline void expectShownTextFits(QWidget* window, const QHash<QString, QString>& values = {}) {
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        if (!shownOutsideGrids(field, window))
            continue;
        // A date or number box's line edit goes by its box's name.
        const QWidget* box =
            qobject_cast<QAbstractSpinBox*>(field->parentWidget()) ? field->parentWidget() : field;
        const QString value = values.value(box->objectName(), field->text());
        if (value.isEmpty())
            continue;
        EXPECT_LE(field->fontMetrics().horizontalAdvance(value) + 1, textRoom(field))
            << described(field) << " cannot show \"" << value.toStdString() << "\" in " << field->width();
        EXPECT_GE(field->height(), field->fontMetrics().height()) << described(field);
    }
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        if (!shownOutsideGrids(box, window) || box->isEditable() || box->currentText().isEmpty())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect room =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->currentText()), room.width() - 4)
            << described(box);
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!shownOutsideGrids(label, window) || label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        const QRect needed = label->fontMetrics().boundingRect(
            room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextShowMnemonic,
            label->text());
        EXPECT_LE(needed.width(), room.width())
            << described(label) << " \"" << label->text().toStdString() << "\"";
        EXPECT_LE(needed.height(), room.height())
            << described(label) << " \"" << label->text().toStdString() << "\"";
    }
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (!shownOutsideGrids(group, window) || group->title().isEmpty())
            continue;
        EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 8, group->width())
            << described(group);
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!shownOutsideGrids(button, window) || button->text().isEmpty())
            continue;
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (button->inherits("QRadioButton"))
            contents = QStyle::SE_RadioButtonContents;
        else if (button->inherits("QCheckBox"))
            contents = QStyle::SE_CheckBoxContents;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(contents, &option, button);
        const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()) +
                             QSize(contents == QStyle::SE_PushButtonContents ? 4 : 0, 0);
        EXPECT_LE(needed.width(), room.width())
            << described(button) << " \"" << button->text().toStdString() << "\" in " << button->width();
        EXPECT_LE(needed.height(), room.height())
            << described(button) << " \"" << button->text().toStdString() << "\"";
    }
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        if (!shownOutsideGrids(tabs, window))
            continue;
        for (QToolButton* arrow : tabs->findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible()) << described(tabs) << " scrolls its tabs";
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = tabs->tabRect(i);
            EXPECT_TRUE(tabs->rect().contains(tab)) << described(tabs) << " tab " << i;
            EXPECT_LE(tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)), tab.width())
                << described(tabs) << " \"" << tabs->tabText(i).toStdString() << "\"";
        }
    }
}

// Every button shown lies whole inside the window, at least the touch height, on no other button and not
// covered by another widget.
inline int expectButtonsReachable(QWidget* window) {
    QList<QPair<QAbstractButton*, QRect>> placed;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!shownOutsideGrids(button, window) || button->window() != window)
            continue;
        const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(window->rect().contains(place))
            << described(button) << " at " << place.x() << "," << place.y() << " " << place.width() << "x"
            << place.height();
        EXPECT_GE(button->height(), kTouchHeight) << described(button);
        for (const auto& [other, at] : placed)
            EXPECT_FALSE(at.intersects(place)) << described(button) << " on " << described(other);
        for (const QPoint probe :
             {place.center(), place.topLeft() + QPoint(3, 3), place.bottomRight() - QPoint(3, 3),
              place.topRight() + QPoint(-3, 3), place.bottomLeft() + QPoint(3, -3)}) {
            const QWidget* top = window->childAt(probe);
            EXPECT_TRUE(top == button || (top && button->isAncestorOf(top)))
                << described(button) << " covered at " << probe.x() << "," << probe.y() << " by "
                << (top ? described(top) : std::string("nothing"));
        }
        placed.append({button, place});
    }
    return int(placed.size());
}

// The grid's viewport holds at least `lines` whole lines.
inline void expectGridShowsLines(QTableView* grid, int lines) {
    const int line = grid->verticalHeader()->defaultSectionSize();
    EXPECT_GE(grid->viewport()->height(), lines * line)
        << "the grid shows " << grid->viewport()->height() / std::max(line, 1) << " lines";
}

// The window as the screen shows it, for a person to look at: in the folder ZITRA_TEST_SHOTS names, else in
// the system's temporary folder ("zitra-shots/<program>"), never in the build tree.
inline QString grabToOutputFolder(QWidget* window, const QString& name) {
    const QFileInfo program(zitra::testing::programPath());
    const QString shots = qEnvironmentVariable("ZITRA_TEST_SHOTS");
    const QString folder =
        QDir(shots.isEmpty() ? QDir::temp().filePath(QStringLiteral("zitra-shots")) : shots)
            .filePath(program.fileName());
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    return file;
}

}  // namespace zitra::documents::test
