#pragma once

#include "documents/family/document_editor.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kIssuedFeeInvoiceClass = "Thizmetbedelifaturasi";
inline constexpr double kIssuedFeeInvoiceType = 20;
inline constexpr const char* kReceivedFeeInvoiceClass = "Talinanhizmetbedelifaturasi";
inline constexpr double kReceivedFeeInvoiceType = 10;

// The service-fee invoices, issued (20, a "70" debit) and received (10, a "71" credit): their own header and
// line tables, lines of free text with a VAT rate and an amount, no card and no stock.
DocumentProfile serviceFeeProfile(double type);

// A fee invoice line's VAT is its amount at its rate as typed, and the line's total both together.
class ServiceFeeEditor : public DocumentEditor {
  public:
    ServiceFeeEditor(db::Database& db, double type, EditorLogin login);

    LineResult lineLookupCode(int row) override;
    LineResult lineLookupCell(int row, const QString& column) override;
    std::optional<Refusal> saveRefusal(const std::vector<DocRow>& lines) const override;

  protected:
    void headerDefaults(DocRow& header) const override;
};

void registerServiceFeeInvoices(session::FormRegistry& registry);

}  // namespace zitra::documents
