#pragma once

#include "browse/browse_declaration.h"

namespace zitra::stock {

// The stock pick list: the first 100 active cards by name; group and supplier filters of 300 rows.
browse::BrowseDeclaration stockPickListDeclaration();
// The stock card list: the 150 cards of lowest row number; any status; group filters of 750 rows.
browse::BrowseDeclaration stockCardListDeclaration();

}  // namespace zitra::stock
