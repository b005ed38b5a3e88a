#pragma once

#include <QTabWidget>
#include <QTableView>
#include <array>
#include <functional>

#include "production/recipe_document.h"
#include "production/recipe_rows.h"
#include "session/form_context.h"

namespace zitra::production {

// The keys of the recipe and order windows' row grids: Enter, Down and Up walk the rows and add or take away
// an empty one, F11 picks an item (the stock list, the cost item picker, an order input's warehouse), F4
// ("Satır Sil") removes the current row of the open tab, F5 in the input grid prices a row from its item's
// price list. Each change goes into the document the window
// holds, which is recomputed; the window then shows it again (`refresh`).
class RecipeGridKeys {
  public:
    // `readHeader` takes what the window holds (its header and rows) into `doc` before a key works on it.
    RecipeGridKeys(session::FormContext& ctx, RecipeDocument& doc, bool order,
                   std::function<void()> readHeader, std::function<void()> refresh)
        : ctx_(ctx),
          doc_(doc),
          order_(order),
          readHeader_(std::move(readHeader)),
          refresh_(std::move(refresh)) {}

    // The tabs whose open one "Satır Sil" acts on: the main product's (`mainProduct`) and the by-products',
    // the inputs', the cost items'; another tab's rows stay.
    void setTabs(QTabWidget* tabs, QWidget* mainProduct) {
        tabs_ = tabs;
        mainProduct_ = mainProduct;
    }

    // The keys of a grid whose rows the user adds and removes.
    void attach(QTableView* view, RecipeGrid kind);
    // "Satır Sil": the current row of the grid on the open tab.
    void removeCurrentRow();

  private:
    CostBasis basis() const { return order_ ? CostBasis::Order : CostBasis::Recipe; }
    std::vector<QVariantMap>& rowsOf(RecipeGrid kind);
    QTableView* gridOf(RecipeGrid kind) const;
    // The field of the grid's column (the family's line grids).
    QString fieldAt(RecipeGrid kind, int column) const;
    // A row still without an item: the arrows do not leave it for a new one.
    static bool hasItem(const QVariantMap& row, RecipeGrid kind);
    // An order's cost rows are the recipe's: they are neither added nor picked there.
    bool takesRows(RecipeGrid kind) const;
    void appendRow(RecipeGrid kind);
    // Enter walks the columns; on the last column of the last row it makes a new row, once the row holds an
    // item.
    void enterInGrid(RecipeGrid kind);
    void downInGrid(RecipeGrid kind);
    // Up from a row left without an item takes that row away.
    void upInGrid(RecipeGrid kind);
    // F11: the stock list for by-products and inputs, the cost item picker for cost rows.
    void pickInGrid(RecipeGrid kind);
    void pickWarehouse(int row);
    // F5 in the input grid: the price list of the row's item in "Birim Fiyat", then every input row
    // balanced again.
    void priceListInGrid();

    session::FormContext& ctx_;
    RecipeDocument& doc_;
    bool order_;
    std::function<void()> readHeader_;
    std::function<void()> refresh_;
    std::array<QTableView*, 3> grids_{};
    QTabWidget* tabs_ = nullptr;
    QWidget* mainProduct_ = nullptr;
};

}  // namespace zitra::production
