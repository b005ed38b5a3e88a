#pragma once

#include <QString>

#include "documents/family/document_editor_form.h"

// What the quality entries (the definition and the two tests) share as members of the document family.
namespace zitra::planning {

// A quality entry's tables and how it is kept: `header` / `lines` of its own, numbered by FISNO within the
// scope `scope`, its questions by SIRA; reserved as the window opens, the window going on with a new entry
// after a save or a delete; nothing moved, posted or priced; a line without a question is none of it. Its
// commands: "Kaydet", "Sil", "Yazdır", "Vazgeç", "Form Dizayn" and "Çıkış".
documents::DocumentProfile qualityEntryProfile(const QString& header, const QString& lines,
                                               std::vector<std::pair<QString, QVariant>> scope);

// Enter leads along `chain` (columns of `fields`) and from its last into the lines.
void chainQualityFields(std::vector<documents::HeaderField>& fields, const QStringList& chain);

// The entry's window: the family's under the entry's own widget names, its workplace and section found by
// their names typed in capitals, no footer; its list, when open, shows a save or delete at the close.
class QualityEntryForm : public documents::DocumentEditorForm {
  public:
    QualityEntryForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                     const session::UGFatura_& request, QString listClass);

  protected:
    void afterClosed() override;
    bool headerCheck(int) override { return true; }
    void currencyCheckStep() override {}
    // The entry as it stands in the window, saved or not, on its template in a modal preview; an entry
    // without questions prints nothing.
    void slipPrintStep() override;

  private:
    QString listClass_;
};

}  // namespace zitra::planning
