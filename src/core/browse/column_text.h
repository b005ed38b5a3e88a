#pragma once

#include <QString>
#include <QVariant>

#include "browse/browse_declaration.h"

namespace zitra::browse {

// A cell's text as the list shows it: a number column through its mask.
QString columnText(const BrowseColumn& column, const QVariant& value);

}  // namespace zitra::browse
