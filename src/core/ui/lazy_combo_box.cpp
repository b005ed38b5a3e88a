/*
 * Puts off the fill callback until the popup, the focus or the wheel needs the items; each of
 * these fills first and then hands over to QComboBox.
 */
#include "ui/lazy_combo_box.h"
#include "ui/guarded.h"

namespace zitra::ui {

LazyComboBox::LazyComboBox(Fill fill, QWidget* parent) : QComboBox(parent), fill_(std::move(fill)) {}

void LazyComboBox::ensureFilled() {
    if (filled_)
        return;
    // Set before the callback runs, so a nested call returns at once.
    filled_ = true;
    // The item chosen so far (the empty first one) stays chosen.
    const QSignalBlocker quiet(this);
    fill_(*this);
}

void LazyComboBox::showPopup() {
    ensureFilled();
    QComboBox::showPopup();
}

void LazyComboBox::focusInEvent(QFocusEvent* event) try {
    ensureFilled();
    QComboBox::focusInEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void LazyComboBox::wheelEvent(QWheelEvent* event) try {
    ensureFilled();
    QComboBox::wheelEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

}  // namespace zitra::ui
