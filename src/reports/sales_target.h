#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "db/database.h"
#include "documents/family/command_result.h"
#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

namespace zitra::reports {

inline constexpr const char* kSalesTargetClass = "TSATISHEDEFGIRISI";
inline constexpr double kSalesTargetType = 240;

// "SATIŞ HEDEF GİRİŞİ" as a member of the document-editor family: a representative's targets per item for
// a workplace and a department, in its own tables; no account, stock, ledger, payment or audit rows.
documents::DocumentProfile salesTargetProfile();

// The target document: its header is written when the grid is first entered and kept when the window
// closes without lines; the number-tracking row (stokfistakipfat) follows the save, the delete and the
// close in the same transaction.
class SalesTargetEditor : public documents::DocumentEditor {
  public:
    SalesTargetEditor(db::Database& db, documents::EditorLogin login);

    // A printed number another window wrote meanwhile moves on to the next free one with the internal one.
    void headerUpsert() override;
    std::optional<Refusal> lineEntryRefusal() const override;
    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void saveHook(const documents::DocRow& header) override;
    void deleteHook(const documents::DocRow& stored) override;
    // A window left without lines drops its tracking row; the header stays.
    bool close() override;
    // An item priced in local money keeps a price of one unit or more the line already had.
    LineResult lineLookupCode(int row) override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
    void lineDefaults(documents::DocRow& line) const override;

  private:
    // The header's workplace and department as their reference tables list them, and its representative's
    // name.
    struct HeaderReferences {
        bool workplace = false;
        bool department = false;
        QString representative;
    };
    HeaderReferences headerReferences() const;

    // The representative's name the save's checks read, for the header the same save stores: by its code.
    mutable std::optional<std::pair<double, QString>> checkedRepresentative_;
};

// "Fatura Iptali": cancels the stored target (IPTAL 1 on the header and every line), or restores a cancelled
// one, in one transaction; the mode is the stored IPTAL's. The tracking row takes state 5 and "İptal-"
// before its description, or 6 and the description without it.
documents::CommandResult salesTargetCancel(documents::DocumentEditor& document,
                                           const documents::CommandServices& services);

// The tracking row of a new document the cancel starts (state 1), unless the number has one.
void startTracking(db::Database& db, const documents::DocumentEditor& document);

}  // namespace zitra::reports
