#pragma once

#include <optional>
#include <vector>

#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

namespace zitra::invoicing {

// The header of the invoicing editor in its order, with its walk by Enter and the arrows: the number,
// series, dates, account, warehouse, representative, description, special code and the account's currency
// and rate (both set by the account). The invoicing editor's special code is POSZISYON and takes digits
// only, as its number and account do; the purchase-order invoicing's is OZELKOD and takes any text.
std::vector<documents::HeaderField> invoicingHeaderFields(const std::vector<documents::HeaderField>& side,
                                                          bool purchaseOrders);

// Why the lines may not be entered yet, in each editor's own words: the internal number, the invoice number
// and the account of the invoicing editor; the purchase-order invoicing also asks for the currency and its
// rate.
std::optional<documents::DocumentEditor::Refusal> invoicingLineEntryRefusal(const documents::DocRow& header,
                                                                            bool purchaseOrders);

// The header's account columns filled again from the account card of its FIRKOD (the company, type and
// user with them), the due date from the invoice date and the card's terms. False when no card of the code
// is there; the header is then left as it was.
bool refillFromAccount(db::Database& db, documents::DocRow& header, const documents::EditorLogin& login,
                       double type);

}  // namespace zitra::invoicing
