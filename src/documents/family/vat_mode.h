#pragma once

#include <QString>

#include "documents/family/document_editor.h"

namespace zitra::documents {

// The document's VAT mode, header Bankaadi ("KDV Durumu"): the mode last applied to the lines.
inline constexpr const char* kVatModeColumn = "Bankaadi";
inline constexpr const char* kVatIncluded = "Dahil";
inline constexpr const char* kVatExcluded = "Hariç";

// Applies the mode chosen in the header when it differs from the one last applied; true when it did.
// "Dahil": the prices are taken as charged, every line without VAT. "Hariç": every price is taken as
// including the VAT of the line's card and split: the price without it, the card's rate back on the line
// (0 without a card), the amount and the currency price from the new price. Either way every line is
// computed again. Applying a mode twice divides nothing twice. A member whose mode offers "Dahil" only
// takes any other text as "Hariç".
bool switchVatMode(DocumentEditor& document, const QString& mode);

}  // namespace zitra::documents
