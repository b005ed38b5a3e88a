#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kIssuedFeeListClass = "THizmetFaturalari";
inline constexpr const char* kReceivedFeeListClass = "Talimhizmetfaturalari";

// The lists of the issued and the received service-fee invoices, the ways into their editors.
void registerServiceFeeLists(session::FormRegistry& registry);

}  // namespace zitra::documents
