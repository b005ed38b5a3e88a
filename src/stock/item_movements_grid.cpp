/*
 * Shows an item's movements in a read-only table. `list()` reads them all in the calling thread,
 * `rowOf` turns each into a map keyed by column name, and the model then receives the rows in one
 * go. The columns declared in the constructor use the same keys as `rowOf`, so a renamed key has
 * to change in both places.
 */
#include "stock/item_movements_grid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QTableView>

#include "browse/rows_model.h"
#include "format/masks.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

using format::kPriceMask;

// The side a movement does not fill gets an empty value instead of 0: a sale of 3 has `CIKIS` 3
// and nothing in `GIRIS`. The date becomes text, which would not sort by time, so the order must
// already be right when the rows arrive. `MALKDODU` travels in the row without a column of its
// own.
QVariantMap rowOf(const ItemMovement& movement) {
    return {{"BELGENO", movement.documentNo},
            {"TARIH", movement.date.toString(QStringLiteral("dd.MM.yyyy"))},
            {"MALKDODU", movement.code},
            {"MALADI", movement.name},
            {"ISLEM", movement.kind},
            {"BIRIM", movement.unit},
            {"GIRIS", movement.isEntry ? QVariant(movement.quantityIn) : QVariant()},
            {"CIKIS", movement.isEntry ? QVariant() : QVariant(movement.quantityOut)},
            {"FIYAT", movement.price},
            {"TUTAR", movement.amount},
            {"FIRMA", movement.account},
            {"ACIKLAMA", movement.description}};
}

}  // namespace

ItemMovementsGrid::ItemMovementsGrid(QWidget* parent) : QWidget(parent) {
    columns_ = std::make_unique<browse::BrowseDeclaration>();
    columns_->columns = {
        {"BELGENO", "Fiş No", {}},   {"TARIH", "Tarih", {}},         {"ISLEM", "İşlem Türü", {}},
        {"MALADI", "Stok Adı", {}},  {"BIRIM", "Birim", {}},         {"GIRIS", "Giriş", {}},
        {"CIKIS", "Çıkış", {}},      {"FIYAT", "Fiyat", kPriceMask}, {"TUTAR", "Tutar", kPriceMask},
        {"FIRMA", "Cari Hesap", {}}, {"ACIKLAMA", "Açıklama", {}}};
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("movementGrid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    model_ = new browse::RowsModel(*columns_, grid_);
    grid_->setModel(model_);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->hide();
    ui::Column{progress_, grid_}.attachTo(this);
}

// Defaulted here because `BrowseDeclaration` is only forward-declared in the header, and
// `unique_ptr` needs the complete type to delete it.
ItemMovementsGrid::~ItemMovementsGrid() = default;

void ItemMovementsGrid::list(db::Database& db, const QString& company, const QString& code,
                             MovementList kind) {
    // The bar still holds the last percent of an earlier run.
    progress_->setValue(0);
    progress_->show();
    grid_->hide();
    std::vector<QVariantMap> rows;
    for (const ItemMovement& movement :
         readItemMovements(db, company, code, kind, [this](int percent) { progress_->setValue(percent); }))
        rows.push_back(rowOf(movement));
    model_->setRows(std::move(rows));
    // Rows ascend by date, so the cursor goes to the latest movement. An empty list has no last
    // row, and the index would come out as -1.
    if (!model_->rows().empty())
        grid_->setCurrentIndex(model_->index(static_cast<int>(model_->rows().size()) - 1, 0));
    progress_->hide();
    grid_->show();
}

}  // namespace zitra::stock
