#pragma once

#include <QHash>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "documents/family/document_editor.h"

// Loading slips ("Araç Yükleme Fişi 2' li" / "3' li") as one member of the document family declared twice:
// the header yuklemeana keyed by company and number, the pallet rows yuklemedetay (two or three pallet slots
// a row) numbered by SIRA, the summary per product and packaging yuklemetoplam saved with them. A slip moves
// no stock; its save posts the summary's sale as one "400" debit on the buyer, found by the slip's number,
// and marks the pallets on its rows loaded.
namespace zitra::loading {

inline constexpr double kSlipType = 160;

documents::DocumentProfile slipProfile(int perRow);

class SlipEditor : public documents::DocumentEditor {
  public:
    SlipEditor(db::Database& db, documents::EditorLogin login, int perRow);

    int perRow() const { return perRow_; }
    // The summary (the further line table the save stores with the rows).
    std::vector<documents::DocRow>& summary() { return extraLines(0); }
    const std::vector<documents::DocRow>& summary() const { return extraLines(0); }

    LineResult extraLineCell(std::size_t table, int row, const QString& column) override;
    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;
    void saveExtraLine(std::size_t table, documents::DocRow& row,
                       const documents::DocRow& header) const override;
    std::optional<double> ledgerAmount(
        const documents::DocRow& header,
        const std::vector<std::vector<documents::DocRow>>& extra) const override;
    void ledgerColumns(const documents::DocRow& header, QVariantMap& columns) const override;
    std::optional<Refusal> saveSideWrites(const documents::DocRow& header,
                                          const std::vector<documents::DocRow>& lines,
                                          const std::vector<documents::DocRow>& storedLines) override;
    void deleteHook(const documents::DocRow& stored) override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;

  private:
    int perRow_;
    // The stock cards of the rows' product codes, read once by the save's checks for its later steps.
    mutable QHash<QString, QVariantMap> cards_;
};

}  // namespace zitra::loading
