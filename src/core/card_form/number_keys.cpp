#include "card_form/number_keys.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "card_form/invalid_number.h"
#include "session/prompter.h"
#include "ui/guarded.h"
#include "ui/numeric_key_down_filter.h"
#include "ui/numeric_key_filters.h"

namespace zitra::card_form {

namespace {

// Whether the form row's field part (a widget, or a layout of several) holds `field`.
bool holds(QLayoutItem* item, const QWidget* field) {
    if (item == nullptr)
        return false;
    if (QWidget* widget = item->widget())
        return widget == field || widget->isAncestorOf(field);
    if (QLayout* layout = item->layout())
        for (int i = 0; i < layout->count(); ++i)
            if (holds(layout->itemAt(i), field))
                return true;
    return false;
}

}  // namespace

QString labelCaptionOf(QWidget* field) {
    QWidget* window = field->window();
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == field)
            return label->text();
    const QList<QFormLayout*> forms = window->findChildren<QFormLayout*>();
    for (QFormLayout* form : forms)
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(field)))
            return label->text();
    // A field may share its form row with others (a code beside its name): the row's label names them all.
    for (QFormLayout* form : forms)
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
            if (label != nullptr && qobject_cast<QLabel*>(label->widget()) &&
                holds(form->itemAt(row, QFormLayout::FieldRole), field))
                return static_cast<QLabel*>(label->widget())->text();
        }
    return field->objectName();
}

void installNumberKeys(QWidget* field, session::Prompter& prompter, const QString& caption) {
    ui::NumericKeyDownFilter* keys = ui::installNumericKeyFilters(field);
    // Queued: the box is shown after the paste key has been handled, never from inside the field's key
    // handler.
    ui::connect(
        keys, &ui::NumericKeyDownFilter::pasteRefused, field,
        [field, &prompter, caption](QLineEdit* edit, const QString& pasted) {
            const QString named = caption.isEmpty() ? labelCaptionOf(field) : caption;
            // The box's own loop may close the window or the cell editor the field is; the focus goes back
            // only to a field still there.
            const QPointer<QLineEdit> back(edit);
            prompter.warning(invalidNumberMessage(named, pasted));
            if (back)
                back->setFocus();
        },
        Qt::QueuedConnection);
}

}  // namespace zitra::card_form
