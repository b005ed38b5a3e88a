#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kServiceCardClass = "Thizmetkartitanimi";

// Registers the service card window. A QVariantMap request with KODU opens that card ("mode" "view" shows it
// for inspection only); none opens an empty card.
void registerServiceCardForm(session::FormRegistry& registry);

}  // namespace zitra::documents
