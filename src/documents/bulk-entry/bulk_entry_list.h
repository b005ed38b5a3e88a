#pragma once

#include "browse/browse_list_form.h"
#include "documents/bulk-entry/bulk_entry.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kBulkPurchaseListClass = "TTOPLUGIRIS";
inline constexpr const char* kBulkSalesListClass = "TALISISLEMFISLERI";

// The lines of the direction's bulk slips of a date range, one row a line, ordered by date, slip and line,
// with the sums of their amounts and quantities; "Ekle" and "Değiştir" open the bulk slip.
browse::BrowseListDeclaration bulkEntryList(BulkDirection direction);

// Registers both lists.
void registerBulkEntryLists(session::FormRegistry& registry);

}  // namespace zitra::documents
