#pragma once

#include <QString>
#include <QVariant>

#include "browse/browse_declaration.h"

namespace zitra::browse {

// The one display rule of every list and grid, whatever the process locale: an empty value (a sum over no
// rows) shows nothing, not 0; a date shows as dd.MM.yyyy, a moment as dd.MM.yyyy HH:mm:ss, a time as
// HH:mm:ss; a number through its display mask, or without one in the general form with a decimal comma
// ("12,5"); text as it is. A number that arrives as text is shown through the mask too.
QString displayText(const QVariant& value, const QString& mask = {});

// A cell's text as the list shows it: displayText under the column's mask.
QString columnText(const BrowseColumn& column, const QVariant& value);

}  // namespace zitra::browse
