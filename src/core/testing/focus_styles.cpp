#include "testing/focus_styles.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTextEdit>
#include <QWidget>

namespace zitra::testing {

namespace {

// A field a clerk types into or chooses in. The edit inside a list or a date box is the box's own part: the
// box takes the focus for it.
bool isEntryField(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget)) {
        const QWidget* parent = widget->parentWidget();
        return !qobject_cast<const QComboBox*>(parent) && !qobject_cast<const QAbstractSpinBox*>(parent);
    }
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

QString fieldName(const QWidget* field) {
    const QString name = field->objectName();
    return QStringLiteral("%1 \"%2\"")
        .arg(QLatin1String(field->metaObject()->className()), name.isEmpty() ? QStringLiteral("?") : name);
}

}  // namespace

QStringList focusStyleFaults(QWidget* window) {
    QStringList faults;
    QList<QPointer<QWidget>> fields;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (isEntryField(widget) && widget->focusPolicy() != Qt::NoFocus)
            fields << widget;
    for (const QPointer<QWidget>& field : std::as_const(fields)) {
        if (!field)
            continue;
        const QStyle* before = field->style();
        const QString sheetBefore = field->styleSheet();
        // The reason a window's deactivation gives: the steps that run when a clerk leaves a field do not
        // take it for one.
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field, &in);
        if (!field)
            continue;
        const QStyle* focused = field->style();
        const QString sheetFocused = field->styleSheet();
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field, &out);
        if (!field)
            continue;
        if (focused != before || sheetFocused != sheetBefore)
            faults << fieldName(field) + QStringLiteral(": its style is replaced when it takes the focus");
        else if (field->style() != before || field->styleSheet() != sheetBefore)
            faults << fieldName(field) + QStringLiteral(": its style is replaced when it loses the focus");
    }
    return faults;
}

}  // namespace zitra::testing
