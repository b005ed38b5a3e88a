#pragma once

#include <QString>

#include "db/database.h"
#include "documents/family/document_editor.h"

// Quality test definitions ("Kalite Kontrol Test Tanımı"): a member of the document family over tables of
// their own, the header `malzemekaliteana` numbered by FISNO within the login's period keys (DONEM,
// DONEMKODU), its questions `malzemekalitedetay` numbered by SIRA. A definition moves no stock, names no
// account and posts nothing; a line without a question is none of the definition's.
namespace zitra::planning {

documents::DocumentProfile qualityDefinitionProfile(double period, double periodCode);

class QualityDefinitionEditor : public documents::DocumentEditor {
  public:
    QualityDefinitionEditor(db::Database& db, documents::EditorLogin login);

    // The material typed in the header: its stock card's name; false (nothing changed) without a card.
    bool takeMaterial(const QString& code);
    // The material picked from the stock list.
    void takeMaterial(const QVariant& code, const QVariant& name);
    // A typed value is stored as typed: nothing is computed from it.
    LineResult lineLookupCode(int row) override;
    LineResult lineLookupCell(int row, const QString& column) override;
    // The questions need the number, the test's and department's names and the material first.
    std::optional<Refusal> lineEntryRefusal() const override;
    // A definition without a question is not saved.
    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;
};

}  // namespace zitra::planning
