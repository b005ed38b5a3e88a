#include "testing/date_fields.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QRegion>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "ui/date_box.h"

namespace zitra::testing {

namespace {

int advanceTo(const ui::DateBox* box, int position) {
    return box->fontMetrics().horizontalAdvance(box->displayText().left(position));
}

// The line edit's own frame and text rectangle, as QLineEdit draws them.
QRect textArea(const ui::DateBox* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return box->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, box)
        .marginsRemoved(box->textMargins());
}

// The left end of the box's text, where the caret stands before its first character: QLineEdit keeps two
// pixels between its text rectangle and the text, which a date never scrolls out of.
int textOrigin(ui::DateBox* box) {
    return textArea(box).left() + 2;
}

}  // namespace

QPoint dateCaretPoint(ui::DateBox* box, int position) {
    const int x = textOrigin(box) + advanceTo(box, position);
    // A pixel into the character, so that the click is nearer the edge before it than the one after.
    return {position < box->displayText().size() ? x + 1 : x + 2, box->height() / 2};
}

QPoint dateCharacterMiddle(ui::DateBox* box, int position) {
    const int left = textOrigin(box) + advanceTo(box, position);
    return {(left + textOrigin(box) + advanceTo(box, position + 1)) / 2, box->height() / 2};
}

QPoint dateCharacterEnd(ui::DateBox* box, int position) {
    return {textOrigin(box) + advanceTo(box, position + 1) - 1, box->height() / 2};
}

void clickDate(ui::DateBox* box, const QPoint& at) {
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
    if (!box->hasFocus())
        ADD_FAILURE() << box->objectName().toStdString() << ": the click gave the date box no focus";
}

void clickIntoDateAndType(ui::DateBox* box, int position, const QString& keys) {
    clickDate(box, dateCaretPoint(box, position));
    QTest::keyClicks(box, keys);
}

void tabIntoDateAndType(ui::DateBox* box, const QString& keys) {
    // A box that holds the focus already (the first field of its window) is wholly selected, as Tab from the
    // field before it would leave it.
    if (box->hasFocus())
        box->selectAll();
    else
        box->setFocus(Qt::TabFocusReason);
    if (!box->hasFocus())
        ADD_FAILURE() << box->objectName().toStdString() << ": the date box took no focus";
    QTest::keyClicks(box, keys);
}

QString calendarMonthCaption(ui::DateBox* box) {
    // Opened by its button as the clerk opens it, read, and closed again by Esc.
    if (QToolButton* button = box->calendarButton())
        QTest::mouseClick(button, Qt::LeftButton);
    if (!box->calendarShown()) {
        ADD_FAILURE() << box->objectName().toStdString() << ": its button opened no calendar";
        return {};
    }
    QCalendarWidget* calendar = box->calendarWidget();
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    const QString caption = month ? month->text() : QString();
    if (!month)
        ADD_FAILURE() << box->objectName().toStdString() << ": no calendar with a month caption";
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : calendar, Qt::Key_Escape);
    if (box->calendarShown())
        ADD_FAILURE() << box->objectName().toStdString() << ": Esc left its calendar open";
    return caption;
}

QString dateFieldCut(ui::DateBox* box) {
    const QFontMetrics metrics = box->fontMetrics();
    const int needed = std::max(metrics.horizontalAdvance(QStringLiteral("88.88.8888")),
                                metrics.horizontalAdvance(box->displayText())) +
                       1 + box->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box);
    const QRect area = textArea(box);
    // QLineEdit keeps two pixels on either side of its text.
    const int room = area.width() - 4;
    QStringList cut;
    if (room < needed)
        cut << QStringLiteral("its text needs %1 px and has %2").arg(needed).arg(room);
    // What must be seen: the line the date is drawn on (centred in the box, as QLineEdit draws it) from the
    // text's left end to the button's right edge. A frame's pixel under a neighbour hides no digit.
    const int lineHeight = std::min(area.height(), metrics.height());
    QRect shown(area.left(), area.top() + (area.height() - lineHeight) / 2, area.width(), lineHeight);
    if (const QToolButton* button = box->calendarButton()) {
        if (!button->isVisible())
            cut << QStringLiteral("no calendar button");
        else if (button->geometry().left() <= area.right())
            cut << QStringLiteral("its button covers its text");
        shown.setRight(std::max(shown.right(), button->geometry().right()));
    }
    if (const QRegion seen = box->visibleRegion();
        !seen.isEmpty() && seen.intersected(shown) != QRegion(shown)) {
        const QRect part = seen.intersected(shown).boundingRect();
        cut << QStringLiteral("the window shows %1x%2 px at %3,%4 of its %5x%6 at %7,%8")
                   .arg(part.width())
                   .arg(part.height())
                   .arg(part.x())
                   .arg(part.y())
                   .arg(shown.width())
                   .arg(shown.height())
                   .arg(shown.x())
                   .arg(shown.y());
    }
    return cut.join(QStringLiteral("; "));
}

namespace {

void measureShownDates(QWidget* window, QStringList& faults, QSet<const ui::DateBox*>& measured) {
    for (ui::DateBox* box : window->findChildren<ui::DateBox*>()) {
        // A grid's cell editor has no button and is measured by its grid; a hidden one is on another page.
        if (!box->calendarButton() || !box->isVisible() || measured.contains(box))
            continue;
        measured.insert(box);
        if (const QString cut = dateFieldCut(box); !cut.isEmpty())
            faults << QStringLiteral("%1 (%2): %3").arg(box->objectName(), box->text(), cut);
    }
}

}  // namespace

QStringList dateFieldFaults(QWidget* window) {
    QStringList faults;
    QSet<const ui::DateBox*> measured;
    measureShownDates(window, faults, measured);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            measureShownDates(window, faults, measured);
        }
        tabs->setCurrentIndex(shown);
        QApplication::processEvents();
    }
    return faults;
}

}  // namespace zitra::testing
