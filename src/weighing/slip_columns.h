#pragma once

#include <QList>
#include <initializer_list>

#include "browse/browse_declaration.h"

namespace zitra::weighing {

// The columns of the gate's slips as their grids show them: each field with its usual caption and mask
// (weights and counts "###,##0", prices and amounts "###,##0.###0"). An entry "FIELD:Caption" gives the
// field another caption for one grid.
QList<browse::BrowseColumn> slipColumns(std::initializer_list<const char*> entries);

}  // namespace zitra::weighing
