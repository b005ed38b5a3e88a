/*
 * Turns key presses in up to three row grids into changes of one shared document. A key first lets
 * an open cell editor commit, then the window's state is read into the document, the handler
 * changes the document's rows or moves the current cell, and after a change the window is
 * refreshed before a cell is selected. The handlers decide by the document's rows and not by the
 * grid's cells, so the reading must come first. Each grid has to be attached, and the tabs set,
 * before its keys or the row removal can work.
 */
#include "production/recipe_grid_keys.h"

#include <algorithm>

#include "db/row_values.h"
#include "documents/family/lines_model.h"
#include "session/picker_records.h"
#include "text/source_text.h"
#include "ui/cell_commit.h"
#include "ui/field_keys.h"

namespace zitra::production {

using text::s;

// The reference points into the document itself, so a row pushed or removed through it is a change
// of the document. Any kind but the first two falls to the cost items.
std::vector<QVariantMap>& RecipeGridKeys::rowsOf(RecipeGrid kind) {
    return kind == RecipeGrid::ByProducts ? doc_.byProducts
           : kind == RecipeGrid::Inputs   ? doc_.inputs
                                          : doc_.costItems;
}

// Null until attach() has been given a view for the kind; removeCurrentRow() allows for that, the
// key handlers run only on attached grids.
QTableView* RecipeGridKeys::gridOf(RecipeGrid kind) const {
    return grids_[std::size_t(kind)];
}

// The cast is unchecked: the grid's model must be a LinesModel itself, not a proxy around one.
QString RecipeGridKeys::fieldAt(RecipeGrid kind, int column) const {
    return static_cast<documents::LinesModel*>(gridOf(kind)->model())->column(column).field;
}

void RecipeGridKeys::attach(QTableView* view, RecipeGrid kind) {
    grids_[std::size_t(kind)] = view;
    // Each key moves the current cell or shows the rows again: a cell editor still open hands its text over
    // and closes first, and what its commit says comes before the key works.
    const auto onGridKey = [view](Qt::Key key, std::function<void()> run) {
        ui::onKey(view, key, [view, run = std::move(run)] { ui::moveAfterCommit(view, run); });
    };
    onGridKey(Qt::Key_F11, [this, kind] {
        readHeader_();
        pickInGrid(kind);
    });
    // No reading of the header here: removeCurrentRow() does it itself, being callable from
    // outside the grid as well. It acts on the open tab, not on `view`.
    onGridKey(Qt::Key_F4, [this] { removeCurrentRow(); });
    if (kind == RecipeGrid::Inputs)
        onGridKey(Qt::Key_F5, [this] {
            readHeader_();
            priceListInGrid();
        });
    onGridKey(Qt::Key_Return, [this, kind] {
        readHeader_();
        enterInGrid(kind);
    });
    onGridKey(Qt::Key_Down, [this, kind] {
        readHeader_();
        downInGrid(kind);
    });
    onGridKey(Qt::Key_Up, [this, kind] {
        readHeader_();
        upInGrid(kind);
    });
}

// Inputs are told by their item code, the other two kinds by the item name.
bool RecipeGridKeys::hasItem(const QVariantMap& row, RecipeGrid kind) {
    return !db::blank(row, kind == RecipeGrid::Inputs ? "MALZEME_KODU" : "MALZEME_ADI");
}

bool RecipeGridKeys::takesRows(RecipeGrid kind) const {
    return !(order_ && kind == RecipeGrid::CostItems);
}

void RecipeGridKeys::appendRow(RecipeGrid kind) {
    if (!takesRows(kind))
        return;
    rowsOf(kind).push_back(newDetailRow(doc_, kind, basis()));
    // The refresh comes before the selection, because the model has no index for the new row until
    // it shows it.
    refresh_();
    QTableView* view = gridOf(kind);
    view->setCurrentIndex(view->model()->index(int(rowsOf(kind).size()) - 1, 0));
    view->setFocus();
}

void RecipeGridKeys::enterInGrid(RecipeGrid kind) {
    QTableView* view = gridOf(kind);
    const QModelIndex current = view->currentIndex();
    // Without a current cell Enter only starts an empty grid; a grid that has rows is left as it
    // is.
    if (!current.isValid()) {
        if (rowsOf(kind).empty())
            appendRow(kind);
        return;
    }
    // With six columns `last` is 5: Enter in column 4 goes to column 5, and from there to column 0
    // of the next row.
    const int last = view->model()->columnCount() - 1;
    if (current.column() < last) {
        view->setCurrentIndex(current.siblingAtColumn(current.column() + 1));
        return;
    }
    if (current.row() + 1 < view->model()->rowCount()) {
        view->setCurrentIndex(view->model()->index(current.row() + 1, 0));
        return;
    }
    if (hasItem(rowsOf(kind)[std::size_t(current.row())], kind))
        appendRow(kind);
}

void RecipeGridKeys::downInGrid(RecipeGrid kind) {
    QTableView* view = gridOf(kind);
    const QModelIndex current = view->currentIndex();
    auto& rows = rowsOf(kind);
    if (rows.empty()) {
        appendRow(kind);
        return;
    }
    // A row without an item holds the cursor even when there are rows below it.
    if (!current.isValid() || !hasItem(rows[std::size_t(current.row())], kind))
        return;
    // Down on the last row adds one for inputs and cost items; by-products grow past their first
    // row by Enter alone.
    if (current.row() + 1 < int(rows.size()))
        view->setCurrentIndex(current.siblingAtRow(current.row() + 1));
    else if (kind != RecipeGrid::ByProducts)
        appendRow(kind);
}

void RecipeGridKeys::upInGrid(RecipeGrid kind) {
    QTableView* view = gridOf(kind);
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return;
    auto& rows = rowsOf(kind);
    // The blank row goes wherever it stands, and the cursor lands on the last remaining row: with
    // rows 0 to 2 and row 1 blank, it ends on the new row 1. A blank by-product row is kept and
    // simply left.
    if (kind != RecipeGrid::ByProducts && !hasItem(rows[std::size_t(current.row())], kind)) {
        removeDetailRow(doc_, kind, std::size_t(current.row()), basis());
        refresh_();
        if (!rows.empty())
            view->setCurrentIndex(view->model()->index(int(rows.size()) - 1, current.column()));
        return;
    }
    if (current.row() > 0)
        view->setCurrentIndex(current.siblingAtRow(current.row() - 1));
}

void RecipeGridKeys::pickInGrid(RecipeGrid kind) {
    if (!takesRows(kind))
        return;
    QTableView* view = gridOf(kind);
    // In an input's warehouse columns, those whose field starts with DEPO_, F11 picks a warehouse
    // instead of an item.
    if (kind == RecipeGrid::Inputs && view->currentIndex().isValid()) {
        const QString field = fieldAt(kind, view->currentIndex().column());
        if (field.startsWith(QLatin1String("DEPO_"))) {
            pickWarehouse(view->currentIndex().row());
            return;
        }
    }
    auto& rows = rowsOf(kind);
    const bool stock = kind != RecipeGrid::CostItems;
    const auto picked = ctx_.pickers().pick(stock ? s("Tstoklist") : s("TMasrafEklemeEkrani"), std::any());
    if (!picked)
        return;
    // The first row is added only once something was picked, so a cancelled pick leaves an empty
    // grid empty.
    if (rows.empty() && stock)
        rows.push_back(newDetailRow(doc_, kind, basis()));
    // Without a current cell the row is -1, which becomes the first row.
    const int row = std::max(0, view->currentIndex().row());
    QString refusal;
    if (kind == RecipeGrid::ByProducts)
        refusal = pickByProduct(doc_, std::size_t(row), *picked, basis());
    else if (kind == RecipeGrid::Inputs)
        refusal = pickInput(doc_, std::size_t(row), *picked, basis());
    else
        pickCostItem(doc_, std::size_t(row), *picked, basis());
    refresh_();
    view->setCurrentIndex(view->model()->index(std::min(row, int(rows.size()) - 1), 0));
    view->setFocus();
    // Told last, when the grid already shows the document as the pick left it.
    if (!refusal.isEmpty())
        ctx_.prompter().information(refusal);
}

void RecipeGridKeys::pickWarehouse(int row) {
    const auto picked = ctx_.pickers().pick(s("Tdepolist"), std::any());
    if (!picked)
        return;
    takeWarehouse(doc_.inputs.at(std::size_t(row)), *picked);
    refresh_();
}

void RecipeGridKeys::priceListInGrid() {
    QTableView* view = gridOf(RecipeGrid::Inputs);
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return;
    const std::size_t row = std::size_t(current.row());
    const QString field = fieldAt(RecipeGrid::Inputs, current.column());
    const QString code = doc_.inputs.at(row).value(s("MALZEME_KODU")).toString();
    std::optional<QVariantMap> picked;
    if (field == QLatin1String("BIRIM_FIYAT") && !code.isEmpty()) {
        // The production windows ask the purchase side's prices in the company's own currency.
        session::UGStokFiyat_ request;
        request.FISTUR = 10;
        request.MALKODU = code;
        request.DOVIZTURU = ctx_.sirketBilgileri().PARA.left(10);
        picked = ctx_.pickers().pick(s("TFiyatListesi"), request);
    }
    // A cancelled list, another column or a row without an item code all end in a plain
    // recalculation.
    if (picked)
        takeListedPrice(doc_, row, picked->value(s("FIYAT")).toDouble(), basis());
    else
        recalculate(doc_, basis());
    refresh_();
    view->setCurrentIndex(current);
    view->setFocus();
}

void RecipeGridKeys::removeCurrentRow() {
    readHeader_();
    // Without a main material in the header nothing is removed, whichever tab is open.
    if (db::blank(doc_.header, "MALZEME_KODU")) {
        ctx_.prompter().information(s("Silinecek Bilgi Yok"));
        return;
    }
    // A tab holds its grid, or a page with the grid among others (the main product and its by-products).
    QWidget* tab = tabs_->currentWidget();
    const auto onTab = [tab](const QWidget* grid) {
        return grid && (tab == grid || tab->isAncestorOf(grid));
    };
    // By-products are the starting value, so the last test only has to turn away tabs that hold
    // neither their grid nor the main product.
    RecipeGrid kind = RecipeGrid::ByProducts;
    if (onTab(gridOf(RecipeGrid::Inputs)))
        kind = RecipeGrid::Inputs;
    else if (onTab(gridOf(RecipeGrid::CostItems)))
        kind = RecipeGrid::CostItems;
    else if (!onTab(gridOf(RecipeGrid::ByProducts)) && !onTab(mainProduct_))
        return;
    QTableView* view = gridOf(kind);
    const int row = view->currentIndex().row();
    if (row >= 0) {
        removeDetailRow(doc_, kind, std::size_t(row), basis());
        refresh_();
        // The cursor keeps its row number, or moves up when the last row went: removing row 3 of
        // rows 0 to 3 selects row 2, removing row 1 selects the row that moved into its place.
        if (!rowsOf(kind).empty())
            view->setCurrentIndex(view->model()->index(std::min(row, int(rowsOf(kind).size()) - 1), 0));
    }
    view->setFocus();
}

}  // namespace zitra::production
