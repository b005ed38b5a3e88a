#pragma once

#include <QPointer>
#include <QVariantMap>

#include "documents/family/bring_in.h"
#include "session/open_requests.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

class DocumentEditorForm;

inline constexpr const char* kDispatchNotePickerClass = "Taktarilacakirsaliyelistesi";
inline constexpr const char* kOrderPickerClass = "Tsiparisleriaktar";
inline constexpr const char* kPurchaseOrderPickerClass = "Tsatinalmasiparisleri";
inline constexpr const char* kPurchaseOfferPickerClass = "Tsatinalmasiparisteklifaktar";

// The order picker as the purchase-order invoicing declares it: purchase orders only, or the orders or
// received offers the invoice was opened for.
struct PurchaseOrderPicker {
    QString className;
    bool ordersOnly = false;
};

// What the editor hands a bring-in picker: its open request, filled from the header, and the window the lines
// go into.
struct BringInRequest {
    session::UGFatura_ request;
    QPointer<DocumentEditorForm> target;
};

// Registers both pickers. Each is shown modally; on OK the lines are already in the target's document and the
// answer holds what was brought (bringInOutcome); Cancel answers nothing.
void registerBringInPickers(session::FormRegistry& registry);

// Registers the two pickers of the purchase-order invoicing, which reserve what they bring as orders.
void registerPurchaseOrderPickers(session::FormRegistry& registry);

// The transfer records and chosen numbers of an accepted picker's answer.
BringInResult bringInOutcome(const QVariantMap& answer);

}  // namespace zitra::documents
