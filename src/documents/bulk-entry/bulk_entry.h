#pragma once

#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kBulkPurchaseClass = "TTOPLUGIRISFISI";
inline constexpr const char* kBulkSalesClass = "TALISISLEMFISI";

// Which way a bulk slip's goods go: bought in from each line's supplier (224) or sold to each line's
// customer (225).
enum class BulkDirection { Purchase, Sales };

// The bulk slip of the direction: the family's purchase or sales side, with a header that names no account,
// lines that each name theirs (with a plate, a document number and a driver of their own), one ledger row
// per line and the bulk marker on header and lines.
DocumentProfile bulkEntryProfile(BulkDirection direction);

// The bulk slip's own steps: the marker and the "Dahil" VAT mode on every new row, each line's key within
// the slip (OZELKODU, never given twice), its card priced by the line's own account, and the group the save
// requires.
class BulkEntryEditor : public DocumentEditor {
  public:
    BulkEntryEditor(db::Database& db, EditorLogin login, BulkDirection direction);

    void slipNew(bool reserve = true) override;
    // The card's copy into the line leaves the line's key as it was. Every lookup of a line gives it the name
    // of the account it names, as the account card holds it.
    LineResult lineLookupCode(int row) override;
    LineResult lineLookupCell(int row, const QString& column) override;
    bool openExisting(double documentNumber, double account) override;
    // The grid asks for the slip's number, currency and rate; the accounts are the lines'.
    std::optional<Refusal> lineEntryRefusal() const override;
    std::optional<Refusal> saveRefusal(const std::vector<DocRow>& lines) const override;
    void saveHeader(DocRow& header, const DocRow& before, int lineCount) const override;
    // The header names no account: the print shows no balance, only what is left of the slip.
    void printBalances(DocRow& header, double grandTotal) const override;
    std::vector<std::pair<QString, QVariantMap>> printTables() const override;

  protected:
    void headerDefaults(DocRow& header) const override;
    void lineDefaults(DocRow& line) const override;
    std::optional<Card> findCard(const DocRow& line) const override;

  private:
    void takeAccountName(int row);

    mutable double lineKeys_ = 0;  // the highest OZELKODU given in the slip (a new line takes the next)
};

// Registers both windows and both lists.
void registerBulkEntryForms(session::FormRegistry& registry);

}  // namespace zitra::documents
