#pragma once

#include <QDate>
#include <optional>

#include "db/database.h"
#include "documents/family/document_editor.h"

// Pallet recipes ("Ürün Palet Reçetesi"): a member of the document family in tables of their own, the header
// `paletreceteana` keyed by company and recipe number (RECETEKODU), the material lines `paletrecetedetay`
// without a number of their own, rewritten whole by every save. A recipe moves no stock, names no account
// and posts, audits and archives nothing; nothing computes or checks its line values.
namespace zitra::weighing {

inline constexpr const char* kRecipeListClass = "Tpaletrecete";
inline constexpr const char* kRecipeEntryClass = "Tpaletrecetegirisi";

documents::DocumentProfile palletRecipeProfile();

// The company's stock card of the code (KODU, ADI, BIRIM), if any.
std::optional<QVariantMap> recipeStockCard(db::Database& db, const QString& company, const QString& code);

class PalletRecipeEditor : public documents::DocumentEditor {
  public:
    // `today`: the day a change of a stored recipe is dated by.
    PalletRecipeEditor(db::Database& db, documents::EditorLogin login, QDate today);

    bool openExisting(double documentNumber, double account) override;
    // The header's product from its stock card: code, name and unit.
    void takeProduct(const QVariantMap& card);
    // A line's material code takes its card's name and unit when there is one; any code is kept.
    LineResult lineLookupCode(int row) override;
    // A typed value is stored as typed: nothing is computed from it.
    LineResult lineLookupCell(int row, const QString& column) override;
    // Lines need the recipe number alone.
    std::optional<Refusal> lineEntryRefusal() const override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;

  private:
    QDate today_;
    // The window opened a stored recipe: its saves name the user and the day of the change.
    bool openedStored_ = false;
};

}  // namespace zitra::weighing
