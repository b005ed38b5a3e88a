/*
 * Declares the columns of the slip window's three grids and builds the grid widgets that show
 * them. The same column lists serve the screen and, through gridColumnsOf(), the member that
 * stores the slip, so a field's name, caption and read-only state are set in one place. The pallet
 * columns repeat once per slot under names made by slotColumn(), and the window's key handling
 * relies on their order.
 */
#include "loading/slip_form_parts.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

#include "browse/row_editor.h"
#include "format/masks.h"
#include "loading/slip_form.h"
#include "loading/slip_rows.h"
#include "text/source_text.h"

namespace zitra::loading::slip_form {

namespace {

using text::s;

}  // namespace

// Each slot adds the same twelve columns, so two pallets a row make 24 and three make 36. Enter
// and the stock picker go to the next column by position, so a new order changes where the cursor
// lands; after a picked code, for example, it lands on the name beside it.
QList<browse::MemoryColumn> palletColumns(int perRow) {
    using browse::CellKind;
    QList<browse::MemoryColumn> columns;
    for (int slot = 0; slot < perRow; ++slot) {
        // Only the third slot lets the packaging name, product name and barcode be typed; in the
        // first two they are read-only.
        const bool third = slot == 2;
        const auto col = [&](const char* field, CellKind kind, int width, bool readOnly,
                             const QString& caption) {
            columns.push_back({{slotColumn(s(field), slot), kind, width, readOnly}, caption, {}});
        };
        col("PALETNO", CellKind::Decimal, 0, false, s("Palet No"));
        col("AMBKODU", CellKind::Text, 20, false, s("A.Kodu"));
        col("AMBADI", CellKind::Text, 100, !third, s("Ambalaj"));
        col("MALKODU", CellKind::Text, 20, false, s("Mal.Kodu"));
        col("MALADI", CellKind::Text, 100, !third, s("Malzeme"));
        col("BOY", CellKind::Text, 10, false, s("Boy"));
        col("PARCASAYISI", CellKind::Decimal, 0, false, s("Adet"));
        col("BURUTMIKTAR", CellKind::Decimal, 0, false, s("Bürüt Kg"));
        col("DARAMIKTARI", CellKind::Decimal, 0, false, s("Dara Kg"));
        col("NETMIKTAR", CellKind::Decimal, 0, false, s("Net Kg"));
        col("BARKOD", CellKind::Text, 100, !third, QStringLiteral("Barkod %1").arg(slot + 1));
        // Sub-buyer captions are numbered only in the three-pallet grid, and from the second slot
        // on: "Alt Firma", "Alt Firma 2", "Alt Firma 3".
        col("ALTFIRMA", CellKind::Text, 100, false,
            perRow == 3 && slot > 0 ? QStringLiteral("Alt Firma %1").arg(slot + 1) : s("Alt Firma"));
    }
    return columns;
}

// Net, discount rate, sale price and the discount note can be typed; the rest is read-only. The
// first three are the fields summaryEdited() reprices a row for, so a new editable figure that
// affects the price has to be added there too.
QList<browse::MemoryColumn> summaryColumns() {
    using browse::CellKind;
    const auto ro = [](const char* field, CellKind kind, const char* caption, const char* mask = "") {
        return browse::MemoryColumn{{s(field), kind, 0, true}, s(caption), s(mask)};
    };
    return {ro("TARIH", CellKind::Text, "Tarih"),
            ro("PARTINO", CellKind::Text, "Parti No"),
            ro("BOY", CellKind::Text, ""),
            ro("AMBADI", CellKind::Text, "Ambalaj"),
            ro("MALADI", CellKind::Text, "Stok Adı"),
            ro("PALETSAYISI", CellKind::Decimal, "Palet Sayısı"),
            ro("BURUTKG", CellKind::Decimal, "Bürüt KG"),
            ro("PARACASAYISI", CellKind::Decimal, "Parça Sayısı"),
            ro("PALETDARASI", CellKind::Decimal, "Palet Darası"),
            ro("KASADARASI", CellKind::Decimal, "Kasa Darası"),
            ro("TOPLAMDARA", CellKind::Decimal, "Toplam Dara"),
            {{s("NETMIKTAR"), CellKind::Decimal, 0, false}, s("Net KG"), {}},
            {{s("ORAN"), CellKind::Decimal, 0, false}, s("İndirim Oranı"), {}},
            {{s("SATISFIYATI"), CellKind::Decimal, 0, false}, s("Satış Fiyatı"), s("###,##0.##0")},
            ro("INDIRIM", CellKind::Decimal, "İndirim/ İskonto Tutar", "###,##0.#0"),
            ro("SATISTUTARI", CellKind::Decimal, "Satış Tutarı", "###,##0.#0"),
            ro("DOVIZTURU", CellKind::Text, "Döviz Türü"),
            {{s("ACIKLAMA"), CellKind::Text, 100, false}, s("İndirim Açıklama"), {}}};
}

// The account lines are for display only, so no column here can be edited.
QList<browse::MemoryColumn> totalColumns() {
    using browse::CellKind;
    return {{{s("TARIH"), CellKind::Text, 0, true}, s("Tarih"), {}},
            {{s("BELGENO"), CellKind::Text, 0, true}, s("Belge No"), {}},
            {{s("ACIKLAMA"), CellKind::Text, 0, true}, s("Açıklama"), {}},
            {{s("BAKIYE"), CellKind::Decimal, 0, true}, s("Bakiye"), format::kAmountMask},
            {{s("DOVIZTURU"), CellKind::Text, 0, true}, s("Döviz Türü"), {}},
            {{s("DURUMU"), CellKind::Text, 0, true}, s("(B/A)"), {}}};
}

std::vector<documents::GridColumn> gridColumnsOf(const QList<browse::MemoryColumn>& columns) {
    std::vector<documents::GridColumn> declared;
    declared.reserve(std::size_t(columns.size()));
    for (const browse::MemoryColumn& column : columns) {
        documents::GridColumn grid(column.edit.field, column.caption, column.edit.readOnly);
        grid.textCells = column.edit.kind == browse::CellKind::Text;
        grid.mask = column.mask;
        // A date is recognised by the field name TARIH, not by the cell kind. The summary's TARIH
        // is declared as text, so it comes out with both textCells and date set.
        grid.date = column.edit.field == QLatin1String("TARIH");
        declared.push_back(std::move(grid));
    }
    return declared;
}

// The view does not own its model or its delegate, so the caller's model has to outlive the grid.
// The delegate is made from the model's own column declarations, which is how read-only state and
// cell kind reach the editors.
QTableView* makeGrid(QWidget* parent, const QString& name, browse::MemoryRowsModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    // Typing over a cell starts editing at once, as do a double click and the platform's edit key.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->setItemDelegate(browse::makeCellDelegate(model->editColumns(), nullptr, grid));
    return grid;
}

// Spaces around the code are ignored: " 120 " passes, while "12a", "-5" and an empty text are
// refused. The pattern is built once and kept for later calls.
bool codeIsNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return digits.match(text.trimmed()).hasMatch();
}

}  // namespace zitra::loading::slip_form
