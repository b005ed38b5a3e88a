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
// the sale kind's code in every line.
class SalesSlipEditor : public DocumentEditor {
  public:
    SalesSlipEditor(db::Database& db, EditorLogin login);

    void saveLine(DocRow& line, const DocRow& header) const override;

  protected:
    void headerDefaults(DocRow& header) const override;
    void lineDefaults(DocRow& line) const override;
};

// Registers the sales slip window: a new slip for a fresh request, a stored one for OpenExisting.
void registerSalesSlip(session::FormRegistry& registry);

}  // namespace zitra::documents
