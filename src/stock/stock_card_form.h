#pragma once

#include <QVariantMap>

#include "card_form/card_editor_form.h"
#include "stock/stock_card_opening.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace zitra::stock {

class ItemMovementsGrid;

// "Stok Kartı": one stock card with its units, prices, barcodes, groups, scale data and opening quantity.
// The request is empty (a new card), or {"KODU": code, "mode": "change"/"view"} from the lists, or
// {"scale": true} for a new scale item. Object names are the column names of the fields.
class StockCardForm : public card_form::CardEditorForm {
  public:
    StockCardForm(session::FormContext& ctx, const QVariantMap& request = {}, QWidget* parent = nullptr);
    ~StockCardForm() override;

    QTableWidget* openingGrid() const { return openingGrid_; }
    const QList<OpeningLine>& openingLines() const { return lines_; }

  protected:
    QString proposedCode() override;
    void loadCode(const QString& code) override;
    void saveCard() override;
    void deleteCard() override;
    void startEmpty() override;
    void takeStoredRow(const QVariantMap& key) override;
    bool acceptsCode(const QString& code) override;
    QString invalidNumberText(const QString& column, const QString& caption,
                              const QString& text) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // The pages (stock_card_pages.cpp).
    QWidget* buildBarcodePage();
    QWidget* buildFeaturesPage();
    QWidget* buildStatementPage();
    QTableWidget* buildRecipeGrid();
    QWidget* buildScalePage();
    QWidget* buildDefinitionPage();
    QWidget* buildSummaryPage();
    QWidget* buildGroupRow(QWidget* page, int level);
    // The fields' rules (stock_card_fields.cpp).
    void wirePrices();
    void refreshGroupLists();
    void clearGroup(int level);
    void pickGroup(int level);
    void lockUnits(bool locked);
    void deriveScaleDefaults();
    void showOpeningLines();
    void removeOpeningLine();
    void generateBarcode();
    // Commands and keys (stock_card_keys.cpp).
    void buildCommands();
    void wireKeys();
    void openMovements();
    bool hasMovements() const;

    QString mode_;
    bool scaleItem_ = false;
    QList<OpeningLine> lines_;
    QTableWidget* openingGrid_ = nullptr;
    QTableWidget* recipeGrid_ = nullptr;
    ItemMovementsGrid* statement_ = nullptr;
    QLabel* namePanel_ = nullptr;
    QLineEdit* groupEdits_[3] = {};
    QComboBox* groupLists_[3] = {};
    QList<QWidget*> areas_;
};

void registerStockCardForms(session::FormRegistry& registry);

}  // namespace zitra::stock
