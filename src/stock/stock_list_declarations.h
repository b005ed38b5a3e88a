#pragma once

#include "browse/browse_declaration.h"

namespace zitra::stock {

// The three stock group levels (main, sub, detail) a stock list filters by; the fields name where the listed
// table keeps each level's code.
QList<browse::GroupLevel> stockGroupLevels(const QString& mainGroupField, const QString& subGroupField,
                                           const QString& detailGroupField);

// The stock pick list: the first 100 active cards by name; group and supplier filters of 300 rows.
browse::BrowseDeclaration stockPickListDeclaration();
// The stock card list: the 150 cards of lowest row number; any status; group filters of 750 rows.
browse::BrowseDeclaration stockCardListDeclaration();

}  // namespace zitra::stock
