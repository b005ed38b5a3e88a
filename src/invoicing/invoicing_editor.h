#pragma once

#include "documents/family/document_editor.h"
#include "documents/family/purchase_side.h"

namespace zitra::invoicing {

inline constexpr const char* kOrdinaryInvoiceRefusal =
    "Normal Fatura Ekranında Kesilmiş Bir Faturayı Bu Ekranda Silemezsiniz";

// An invoicing editor on the side's editor: its saved header carries Kalan 1, the mark of an invoice made
// here, and an invoice the ordinary invoice screen issued (stored Kalan 3) is not deleted here.
template <class Side>
class InvoicingEditorOn : public Side {
  public:
    InvoicingEditorOn(db::Database& db, documents::DocumentProfile profile, documents::EditorLogin login)
        : Side(db, std::move(profile), std::move(login)) {}

    void saveHeader(documents::DocRow& header, const documents::DocRow& before,
                    int lineCount) const override {
        Side::saveHeader(header, before, lineCount);
        header.set("Kalan", 1.0);
    }

    std::optional<documents::DocumentEditor::Refusal> deleteRefusal(
        const documents::DocRow& stored) const override {
        if (stored.num("Kalan") == 3)
            return documents::DocumentEditor::Refusal{QString::fromUtf8(kOrdinaryInvoiceRefusal), {}, -1};
        return std::nullopt;
    }
};

using SalesInvoicingEditor = InvoicingEditorOn<documents::DocumentEditor>;
using PurchaseInvoicingEditor = InvoicingEditorOn<documents::PurchaseSideEditor>;

// The purchase invoice of purchase orders and offers: its print leaves the amount left and the account's
// balances as they are; it counts its prints in POSZISYON on the text template alone (the profile).
class PurchaseOrderInvoicingEditor : public PurchaseInvoicingEditor {
  public:
    using PurchaseInvoicingEditor::PurchaseInvoicingEditor;

    void printBalances(documents::DocRow&, double) const override {}
};

}  // namespace zitra::invoicing
