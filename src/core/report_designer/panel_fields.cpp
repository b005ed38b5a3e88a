/*
 * Builds the input widgets of the designer's panels, named and wired so that a change calls the
 * given function without arguments; the panel then reads its fields itself. Text fields report
 * typing alone, while the others also report values set from code, so a panel filling them has to
 * ignore the calls it causes.
 */
#include "report_designer/panel_fields.h"

#include "ui/guarded.h"

namespace zitra::report_designer {

QDoubleSpinBox* numberField(QWidget* parent, const QString& name, double max, int decimals,
                            std::function<void()> changed) {
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(name);
    // The range is symmetric: a max of 500 admits -500 to 500, and a value beyond it is clamped.
    field->setRange(-max, max);
    field->setDecimals(decimals);
    // Without tracking, typing 210 reports once, on Enter or when the focus leaves, and not for 2,
    // 21 and 210.
    field->setKeyboardTracking(false);
    ui::connect(field, &QDoubleSpinBox::valueChanged, parent, [changed] { changed(); });
    return field;
}

QSpinBox* wholeField(QWidget* parent, const QString& name, int min, int max, std::function<void()> changed) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(name);
    field->setRange(min, max);
    field->setKeyboardTracking(false);
    ui::connect(field, &QSpinBox::valueChanged, parent, [changed] { changed(); });
    return field;
}

QLineEdit* textField(QWidget* parent, const QString& name, std::function<void()> changed) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    ui::connect(field, &QLineEdit::textEdited, parent, [changed] { changed(); });
    return field;
}

QCheckBox* checkField(QWidget* parent, const QString& text, const QString& name,
                      std::function<void()> changed) {
    auto* field = new QCheckBox(text, parent);
    field->setObjectName(name);
    ui::connect(field, &QCheckBox::toggled, parent, [changed] { changed(); });
    return field;
}

QComboBox* choiceField(QWidget* parent, const QString& name, const QStringList& entries,
                       std::function<void()> changed) {
    auto* field = new QComboBox(parent);
    field->setObjectName(name);
    // Filled before the signal is connected, so the jump to the first entry is not reported as an
    // edit.
    field->addItems(entries);
    ui::connect(field, &QComboBox::currentIndexChanged, parent, [changed] { changed(); });
    return field;
}

QComboBox* editableChoice(QWidget* parent, const QString& name, const QStringList& entries,
                          std::function<void()> changed) {
    auto* field = new QComboBox(parent);
    field->setObjectName(name);
    field->setEditable(true);
    field->addItems(entries);
    // Follows the text and not the index, because typed text need not match an entry.
    ui::connect(field, &QComboBox::currentTextChanged, parent, [changed] { changed(); });
    return field;
}

// For a fixed list an unknown text gives -1 from findText(), which becomes 0, the first entry.
void setChoiceText(QComboBox* box, const QString& text) {
    if (box->isEditable())
        box->setCurrentText(text);
    else
        box->setCurrentIndex(std::max(0, box->findText(text)));
}

}  // namespace zitra::report_designer
