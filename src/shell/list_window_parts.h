#pragma once

#include <QString>
#include <QVariant>

#include "browse/browse_declaration.h"
#include "format/masks.h"

class QPushButton;

// Small pieces the shell's list windows build their grids and buttons from.
namespace zitra::shell {

// Money columns and their sums show two decimals with thousands grouped.
using format::kAmountMask;

// A list row keeps its shown columns under this prefix, apart from the columns as read, which find the row's
// record again.
inline const QString kShownPrefix = QStringLiteral("_");

// A shown column of `field` headed `caption`; `mask` for number columns.
browse::BrowseColumn column(const char* field, const char* caption, const QString& mask = {});

// A date read from the database as the user reads it; empty when there is none.
QString dateText(const QVariant& value);

// A button that Enter in the window does not press by itself.
QPushButton* button(const QString& caption, const QString& objectName);

}  // namespace zitra::shell
