#pragma once

#include "db/database.h"
#include "documents/family/document_editor.h"
#include "planning/loading_cost_sheet.h"

// The loading cost sheet as a member of the document family, in tables of its own: the header maliyetana
// keyed by company and number, the lines maliyetdetay numbered by SIRA within the sheet. A sheet moves no
// stock and posts nothing; it is written only by "Kaydet", in one transaction, under its number or the next
// free one.
namespace zitra::planning {

// The type the sheet list opens its editor by (the sheets carry no type column).
inline constexpr double kLoadingCostType = 400;

documents::DocumentProfile loadingCostProfile();

// The buyer code of the stored sheet of the number (0 without a sheet): the family opens a stored document
// by its number and account, the list by the number alone.
double storedSheetBuyer(db::Database& db, const QString& company, double number);

// The editor's sheet as the recall and the spread work on it, and back.
CostSheet sheetOf(const documents::DocumentEditor& editor);
void takeSheet(documents::DocumentEditor& editor, const CostSheet& sheet);

class LoadingCostEditor : public documents::DocumentEditor {
  public:
    LoadingCostEditor(db::Database& db, documents::EditorLogin login);

    // Whether the last account typed was an active account of the company.
    bool accountFound() const { return accountFound_; }
    // "Yükleme Çağır": the window's one empty line does not count as a line of the sheet.
    SheetOutcome recall();
    // "Hesapla".
    void spread();

    AccountEntry accountEnter(double code) override;
    std::optional<Refusal> lineEntryRefusal() const override { return std::nullopt; }
    LineResult lineLookupCode(int row) override;
    LineResult lineLookupCell(int row, const QString& column) override;
    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;

  protected:
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;

  private:
    bool accountFound_ = false;
};

}  // namespace zitra::planning
