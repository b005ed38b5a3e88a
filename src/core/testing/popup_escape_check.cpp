#include "testing/popup_escape_check.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "ui/date_box.h"

namespace zitra::testing {

namespace {

// Esc where the keyboard sends it while a pop-up stands; false when no pop-up stood.
bool escapeInPopup() {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && (focus == popup || popup->isAncestorOf(focus)) ? focus : popup, Qt::Key_Escape);
    QApplication::processEvents();
    return true;
}

// After Esc in the pop-up of `field`: false once the window is gone, as nothing more can be opened in it.
bool checkEscaped(const QPointer<QWidget>& window, const QString& field, PopupEscapeResult& result) {
    ++result.opened;
    if (QApplication::activePopupWidget()) {
        result.faults << QStringLiteral("%1: Esc left its pop-up open").arg(field);
        QApplication::activePopupWidget()->close();
    }
    if (window.isNull() || !window->isVisible()) {
        result.faults << QStringLiteral("%1: Esc in its pop-up closed the window").arg(field);
        return false;
    }
    return true;
}

}  // namespace

PopupEscapeResult escapeEveryPopup(QWidget* shown) {
    PopupEscapeResult result;
    const QPointer<QWidget> window(shown);
    QList<QPointer<ui::DateBox>> dates;
    for (ui::DateBox* box : shown->findChildren<ui::DateBox*>()) dates << box;
    for (const QPointer<ui::DateBox>& box : dates) {
        if (box.isNull() || !box->isVisible() || !box->calendarButton() ||
            !box->calendarButton()->isEnabled())
            continue;
        QTest::mouseClick(box->calendarButton(), Qt::LeftButton);
        if (!box->calendarShown()) {
            result.faults << QStringLiteral("%1: its button opened no calendar").arg(box->objectName());
            continue;
        }
        escapeInPopup();
        if (!checkEscaped(window, box->objectName(), result))
            return result;
    }
    QList<QPointer<QComboBox>> lists;
    for (QComboBox* box : shown->findChildren<QComboBox*>()) lists << box;
    for (const QPointer<QComboBox>& box : lists) {
        if (box.isNull() || !box->isVisible() || !box->isEnabled())
            continue;
        QTest::mouseClick(box, Qt::LeftButton);
        // A list the window keeps shut here (nothing to choose from yet) has no pop-up to leave.
        if (!escapeInPopup())
            continue;
        if (!checkEscaped(window, box->objectName(), result))
            return result;
    }
    return result;
}

}  // namespace zitra::testing
