#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>

// Small makers of the named fields the designer's panels are built of; each calls `changed` on every edit.
namespace zitra::report_designer {

QDoubleSpinBox* numberField(QWidget* parent, const QString& name, double max, int decimals,
                            std::function<void()> changed);
QSpinBox* wholeField(QWidget* parent, const QString& name, int min, int max, std::function<void()> changed);
QLineEdit* textField(QWidget* parent, const QString& name, std::function<void()> changed);
QCheckBox* checkField(QWidget* parent, const QString& text, const QString& name,
                      std::function<void()> changed);
// Entries shown with their texts; data() of an entry is its index in `entries`.
QComboBox* choiceField(QWidget* parent, const QString& name, const QStringList& entries,
                       std::function<void()> changed);
// A combo that also takes typed text (dataset names, printer models).
QComboBox* editableChoice(QWidget* parent, const QString& name, const QStringList& entries,
                          std::function<void()> changed);
void setChoiceText(QComboBox* box, const QString& text);

}  // namespace zitra::report_designer
