#pragma once

#include "browse/browse_list_form.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kSalesDocumentListClass = "Tsatisfaturalari";

// "Satış  İşlemleri": the sales-side documents of a date range on the dated list. With a type range (the
// navigation tree's request) only the types strictly inside it are listed.
browse::BrowseListDeclaration salesDocumentList(std::optional<std::pair<double, double>> typesBetween = {});

void registerSalesDocumentList(session::FormRegistry& registry);

}  // namespace zitra::documents
