#pragma once

#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kSalesSlipClass = "TSATISFISI";

// The sales slip as a member of the family: the sales side with the slip's type, texts, header fields (plate,
// position, product-operation number, sale kind) and grid.
DocumentProfile salesSlipProfile();

// The code every line row of a slip stores in FIREORANI for the header's sale kind; none for another text.
std::optional<double> saleKindCode(const QString& saleKind);

// The sales slip's own steps: new headers sell "SATIŞ", new lines take the header's position, the save stores
// the sale kind's code in every line and keeps the balances the first save took.
class SalesSlipEditor : public DocumentEditor {
  public:
    SalesSlipEditor(db::Database& db, EditorLogin login);

    void saveHeader(DocRow& header, const DocRow& before, int lineCount) const override;
    void saveLine(DocRow& line, const DocRow& header) const override;
    void printBalances(DocRow& header, double grandTotal) const override;

  protected:
    void headerDefaults(DocRow& header) const override;
    void lineDefaults(DocRow& line) const override;

  private:
    // The customer's ledger balance without this slip's own movement.
    double balanceBefore(const DocRow& header) const;
};

// Registers the sales slip window: a new slip for a fresh request, a stored one for OpenExisting.
void registerSalesSlip(session::FormRegistry& registry);

}  // namespace zitra::documents
