#pragma once

#include <QString>
#include <optional>

#include "db/database.h"
#include "documents/family/document_editor.h"
#include "production/recipe_document.h"
#include "production/recipe_recalc.h"
#include "session/prompter.h"

// The production recipe as a member of the document family over its own tables: the header
// `uretimrecetesiana` keyed by company, recipe code and name and the period keys (1 and 1), the inputs as its
// lines and the main product, the by-products, the cost items and the tool rows as its further line tables.
// A recipe moves no stock, names no account and posts, audits and archives nothing; only "Kaydet" writes it,
// whole, in one transaction.
namespace zitra::production {

documents::DocumentProfile recipeProfile();

class RecipeEditor : public documents::DocumentEditor {
  public:
    // The further line tables in the order the profile declares them.
    enum ExtraTable : std::size_t { MainProduct = 0, ByProducts = 1, CostItems = 2, Tools = 3 };

    // Recipes are kept under period 1 and 1 whatever the login's period.
    RecipeEditor(db::Database& db, documents::EditorLogin login);

    // The stored recipe of the code and name; false when there is none.
    bool openRecipe(const QString& code, const QString& name);
    // The document as the recipe's rules work on it, and back: the window's header and rows become the
    // editor's, the rows it dropped queued for the save to take off.
    RecipeDocument recipe() const;
    void takeRecipe(const RecipeDocument& doc);
    // The same in a window: its grid's lines grow or shrink with the document's inputs as typed lines do.
    void takeWindowRecipe(const RecipeDocument& doc);
    // The stored document as the window loaded it (its rows as stored now, the key it was loaded by), or a
    // new one when the window's was never stored; false when the stored one is gone.
    virtual bool openAsHeld(const RecipeDocument& doc);

    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;
    // Rows are typed whatever the header holds yet: the save asks for what it needs.
    std::optional<Refusal> lineEntryRefusal() const override { return std::nullopt; }

    // The window's request for the stored recipe of the code and name: the family's opening of a stored
    // document opens it (an order is opened by its batch number as any numbered document).
    void openOnRequest(const QString& code, const QString& name);
    bool openExisting(double documentNumber, double account) override;
    // A quantity, rate or price typed into an input, a by-product's share or a cost row's quantity: the
    // recipe's rules work the document out again and every row and the header's figures take the result.
    LineResult lineLookupCell(int row, const QString& column) override;
    // A code typed into an input: its stock card's item, or refused (the user told, the code put back).
    LineResult lineLookupCode(int row) override;
    // Where a window's editor tells the user why a typed code was refused; none tells nothing.
    void tellRefusalsTo(session::Prompter* prompter) { prompter_ = prompter; }
    LineResult extraLineCell(std::size_t table, int row, const QString& column) override;
    // Why the window's copy as it now stands is refused as soon as it is made (the change is taken back);
    // none for a recipe.
    virtual std::optional<QString> editRefusal() const { return std::nullopt; }

  protected:
    RecipeEditor(db::Database& db, documents::DocumentProfile profile, documents::EditorLogin login);
    // A row of the window's as its table stores it: the columns it shares with the header.
    virtual void stampRow(documents::DocRow& row, const documents::DocRow& header) const;
    // The number a new row of the table is numbered after (besides the rows the window holds).
    virtual double highestStored(const QString& table) const;
    void headerDefaults(documents::DocRow& header) const override;
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;
    void saveExtraLine(std::size_t table, documents::DocRow& row,
                       const documents::DocRow& header) const override;
    // A recipe prices its main product from its rows and tools; an order keeps the unit cost it was copied
    // with.
    virtual CostBasis basis() const;
    // Every header column holding NULL takes its column's default.
    void nullsToDefaults(documents::DocRow& header) const;

  private:
    // The figures of the worked-out document into the rows the editor holds (no row comes or goes).
    void takeFigures(const RecipeDocument& doc);

    std::optional<std::pair<QString, QString>> requested_;
    session::Prompter* prompter_ = nullptr;
};

// The login a recipe or order is worked under outside a window: the company alone.
documents::EditorLogin productionLogin(const QString& company);

// The production order: the recipe's copy under a batch number (PARTINO within period 1 and 1) in the order
// tables, without tool rows. It is created whole at opening (createOrder); its state and the moments of its
// start are the start's alone; a started order is neither deleted nor saved with other figures for its
// slips, and a finished one is neither saved nor deleted.
documents::DocumentProfile orderProfile();

class OrderEditor : public RecipeEditor {
  public:
    OrderEditor(db::Database& db, documents::EditorLogin login);

    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;
    std::optional<Refusal> saveRefusalOnStored(const documents::DocRow& stored) const override;
    std::optional<Refusal> deleteRefusal(const documents::DocRow& stored) const override;
    bool openAsHeld(const RecipeDocument& doc) override;
    // An order its start holds (another window started it meanwhile too) refuses a change of what its slips
    // are made from as the change is made, with the message its save would give.
    std::optional<QString> editRefusal() const override;

  protected:
    // Whether the window's copy of the order would hand its slips other lines than the order as stored.
    bool changesSlips() const;
    void stampRow(documents::DocRow& row, const documents::DocRow& header) const override;
    double highestStored(const QString& table) const override;
    void headerDefaults(documents::DocRow& header) const override;
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    CostBasis basis() const override;
};

}  // namespace zitra::production
