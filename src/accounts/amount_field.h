#pragma once

#include <QLineEdit>
#include <QString>

namespace zitra::accounts {

// A read-only, right-aligned field a window shows a balance or a sum in.
inline QLineEdit* amountField(const QString& name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    return field;
}

}  // namespace zitra::accounts
