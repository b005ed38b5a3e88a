#pragma once

#include "documents/family/document_editor.h"
#include "documents/family/print_balances.h"
#include "documents/family/purchase_side.h"
#include "invoicing/invoicing.h"
#include "invoicing/invoicing_header.h"

namespace zitra::invoicing {

inline constexpr const char* kOrdinaryInvoiceRefusal =
    "Normal Fatura Ekranında Kesilmiş Bir Faturayı Bu Ekranda Silemezsiniz";
inline constexpr const char* kUnconfirmedLinesRefusal = "Yapılan Ürün Satışlarını Onaylayıp Tekrar Kaydedin!";
inline constexpr const char* kUnconfirmedLineRefusal =
    "Ürün Hareketinde Tutarsızlık Var! Lütfen Hareketi ENTER la Onaylayın.";

// Why the lines may not be saved as they stand: a line count or a line that differs from the lines as last
// confirmed (the mirror), in its item or in a figure the save books.
std::optional<documents::DocumentEditor::Refusal> unconfirmedLinesRefusal(
    const std::vector<documents::DocRow>& lines, const std::vector<documents::DocRow>& held,
    const std::vector<documents::DocRow>& mirror);

// An invoicing editor on the side's editor: its saved header carries Kalan 1, the mark of an invoice made
// here, and an invoice the ordinary invoice screen issued (stored Kalan 3) is not deleted here. The lines
// are entered after the header's numbers and account, asked for in the editor's own words.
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

    // "toplamlar": the account's ledger sums as they stand when the invoice prints.
    std::vector<std::pair<QString, QVariantMap>> printTables() const override {
        return {documents::accountTotalsTable(*this)};
    }

    std::optional<documents::DocumentEditor::Refusal> saveRefusal(
        const std::vector<documents::DocRow>& lines) const override {
        if (auto refusal = Side::saveRefusal(lines))
            return refusal;
        return unconfirmedLinesRefusal(lines, this->lines(), this->mirror());
    }

    std::optional<documents::DocumentEditor::Refusal> lineEntryRefusal() const override {
        const bool purchaseOrders = this->profile().className == QLatin1String(kPurchaseOrderInvoicingClass);
        if (auto refusal = invoicingLineEntryRefusal(this->header(), purchaseOrders))
            return refusal;
        return Side::lineEntryRefusal();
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
// balances as they are and reads no account totals; it counts its prints in POSZISYON on the text template
// alone (the profile).
class PurchaseOrderInvoicingEditor : public PurchaseInvoicingEditor {
  public:
    using PurchaseInvoicingEditor::PurchaseInvoicingEditor;

    void printBalances(documents::DocRow&, double) const override {}
    std::vector<std::pair<QString, QVariantMap>> printTables() const override { return {}; }
};

}  // namespace zitra::invoicing
