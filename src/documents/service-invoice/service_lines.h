#pragma once

#include <QStringList>
#include <vector>

#include "documents/family/document_profile.h"

namespace zitra::documents {

// The line grid every service invoice shows: the service card's code and name, quantity, unit, prices and the
// family's discount and total columns.
std::vector<GridColumn> serviceGridColumns();

// Drops the commands that serve goods only (their entries, buttons, keys and hand-offs): a service line has
// no dispatch note, order, label, serial number or instalment.
void dropCommands(DocumentProfile& p, const QStringList& commands);

}  // namespace zitra::documents
