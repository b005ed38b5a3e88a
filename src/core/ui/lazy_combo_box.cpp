#include "ui/lazy_combo_box.h"

namespace zitra::ui {

LazyComboBox::LazyComboBox(Fill fill, QWidget* parent) : QComboBox(parent), fill_(std::move(fill)) {}

void LazyComboBox::ensureFilled() {
    if (filled_)
        return;
    filled_ = true;
    // The item chosen so far (the empty first one) stays chosen.
    const QSignalBlocker quiet(this);
    fill_(*this);
}

void LazyComboBox::showPopup() {
    ensureFilled();
    QComboBox::showPopup();
}

void LazyComboBox::focusInEvent(QFocusEvent* event) {
    ensureFilled();
    QComboBox::focusInEvent(event);
}

void LazyComboBox::wheelEvent(QWheelEvent* event) {
    ensureFilled();
    QComboBox::wheelEvent(event);
}

}  // namespace zitra::ui
