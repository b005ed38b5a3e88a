#pragma once

#include <QString>

#include "db/database.h"
#include "documents/family/document_editor.h"
#include "planning/quality_tests.h"

// The production and purchase quality tests ("Üretim Kalite Kontrol Testi", "Satınalma Kalite Kontrol
// Testi"): one member of the document family declared twice, over `kalitekontroltestana` /
// `kalitekontroltestdetay`, each kind (TURU "1" or "2", kept as text) numbered by FISNO on its own within the
// login's period keys, its readings numbered by SIRA. The questions come from a definition; the save judges
// every reading and, for a production test, puts the test's score on the material's stock card.
namespace zitra::planning {

documents::DocumentProfile qualityTestProfile(QualityKind kind, double period, double periodCode);

class QualityTestEditor : public documents::DocumentEditor {
  public:
    QualityTestEditor(db::Database& db, QualityKind kind, documents::EditorLogin login);

    QualityKind kind() const { return kind_; }
    // The definition picked for the test: its material and test.
    void takeDefinition(const QVariantMap& definition);
    // The supplier of the code typed, from its account card; false (nothing changed) without one.
    bool takeSupplier(double code);
    void takeSupplier(const QVariant& code, const QVariant& name);
    // The definition's questions for a test without lines (a test with lines keeps them); refused without a
    // material or without a definition of it.
    std::optional<Refusal> copyDefinition();
    // A reading typed: its verdict.
    LineResult lineLookupCode(int row) override;
    LineResult lineLookupCell(int row, const QString& column) override;
    std::optional<Refusal> lineEntryRefusal() const override;
    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;
    std::optional<Refusal> saveSideWrites(const documents::DocRow& header,
                                          const std::vector<documents::DocRow>& lines,
                                          const std::vector<documents::DocRow>& storedLines) override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;

  private:
    QualityKind kind_;
    // The verdict the save's checks reached over the lines, which its header then takes.
    mutable QString verdict_;
};

// The reading of a family line judged (ReadingEvaluate).
void readingEvaluate(documents::DocRow& line);

}  // namespace zitra::planning
