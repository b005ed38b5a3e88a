/*
 * Carries out what the user does in an open loading slip: calling pallets in, building and pricing
 * the summary, moving through the grid, saving, deleting and closing. The handlers change slip_,
 * the slip in memory, and then have a model reset or report a changed row so that the grid
 * follows. Pallets go into slip_.rows, the summary comes from the batch or from those rows, and
 * complete() prices it and totals the header from it. save() and remove() hand the slip to editor_
 * through toEditor(), and when they succeed they close the window, which runs closeEvent().
 */
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>

#include "browse/row_editor.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "loading/slip_form.h"
#include "loading/slip_form_window.h"
#include "loading/slip_list.h"
#include "session/prompter.h"
#include "text/source_text.h"

namespace zitra::loading::slip_form {

namespace {

using text::s;

}  // namespace

void LoadingSlipForm::callPallets(bool mobile) {
    // A mobile call starts its range at 1 January of the clock's current year; this has to be set
    // before the pallets are read.
    if (mobile)
        rangeStart_->setDate(QDate(ctx_.clock().today().year(), 1, 1));
    readHeader();
    if (box("FIRKOD")->text().trimmed().isEmpty()) {
        prompter().information(QStringLiteral("Alıcı Cari Kodu Seçiniz "));
        box("FIRKOD")->setFocus();
        return;
    }
    const QString batch = box("PARTINO")->text().trimmed();
    // A batch call needs a batch number, and "0" counts as none. A mobile call goes on without
    // one.
    if (!mobile && (batch.isEmpty() || batch == QLatin1String("0")))
        return;
    // A single row still lets pallets in; from two rows on the slip counts as loaded and nothing
    // more is called.
    if (slip_.rows.size() >= 2) {
        prompter().information(QStringLiteral("Ekranda Yükleme İşlemi var "));
        return;
    }
    const std::vector<QVariantMap> pallets =
        mobile ? mobilePallets(db(), selection(batch)) : batchPallets(db(), selection(batch));
    if (pallets.empty()) {
        prompter().information(mobile ? s("Yükleme  Bulunamadı") : design_.noBatchMessage);
        return;
    }
    // newRow is handed over as the source of added rows, so they start with the same values as a
    // row added by Enter in the grid.
    layOutPallets(slip_.rows, pallets, design_.perRow, [this] { return newRow(); });
    rowsModel_->reset();
    grid_->setCurrentIndex(rowsModel_->index(int(slip_.rows.size()) - 1, 0));
}

// Builds the summary from the database when the slip has a batch, and from the rows on screen when
// the batch is "0".
void LoadingSlipForm::buildSummary() {
    readHeader();
    const QString batch = text(slip_.header, "PARTINO");
    std::vector<SlipRow> summary;
    if (batch != QLatin1String("0")) {
        for (SlipRow entry : batchSummary(db(), selection(batch), bySize_->isChecked())) {
            // Each result is laid over a fresh summary row, so columns the query does not return
            // keep their starting values.
            SlipRow row = newSummaryRow();
            for (auto it = entry.cbegin(); it != entry.cend(); ++it) row.insert(it.key(), it.value());
            summary.push_back(row);
        }
        // Results without a product name are dropped before they reach the slip.
        std::erase_if(summary, [](const SlipRow& row) { return text(row, "MALADI").isEmpty(); });
    } else {
        summary = summaryFromRows(slip_.rows, design_.perRow, false, [this] { return newSummaryRow(); });
    }
    slip_.summary = summary;
    summaryModel_->reset();
}

// Unlike buildSummary(), this takes the rows on screen whatever the batch is, so pallets edited by
// hand are counted.
void LoadingSlipForm::rebuildFromRows() {
    readHeader();
    // The load cap comes first, so the summary never counts the pallet it takes off.
    applyLoadCap(slip_.rows);
    rowsModel_->reset();
    slip_.summary = summaryFromRows(slip_.rows, design_.perRow, true, [this] { return newSummaryRow(); });
    summaryModel_->reset();
}

// The order matters: the boxes are read first, each summary row is priced, and only then is the
// header totalled from the priced rows. print() runs this too, so printing also updates the
// header's totals.
void LoadingSlipForm::complete() {
    readHeader();
    for (SlipRow& entry : slip_.summary) priceSummaryRow(entry);
    summaryModel_->reset();
    totalHeader(slip_.header, slip_.summary);
    showTotals({loadTotal(slip_.header)});
}

// A price, discount rate or net typed in the summary prices its row at once.
void LoadingSlipForm::summaryEdited(const QModelIndex& index) {
    // pricing_ is set while the row is being announced as changed, so a change signal arriving
    // from that announcement stops here instead of pricing again.
    if (pricing_ || index.row() < 0 || std::size_t(index.row()) >= slip_.summary.size())
        return;
    const QString field = summaryModel_->columns().at(index.column()).edit.field;
    if (field != QLatin1String("SATISFIYATI") && field != QLatin1String("ORAN") &&
        field != QLatin1String("NETMIKTAR"))
        return;
    pricing_ = true;
    priceSummaryRow(slip_.summary[std::size_t(index.row())]);
    summaryModel_->rowChanged(index.row());
    pricing_ = false;
}

// A product or packaging code typed into a slot takes its stock card: another item than the slot had clears
// the slot's crates and weights (a packaging its unit tare and weights).
void LoadingSlipForm::codeTyped(const QModelIndex& index) {
    // lookingUp_ does for this lookup what pricing_ does for the summary: the row change reported
    // at the end cannot start another lookup.
    if (lookingUp_ || !index.isValid() || std::size_t(index.row()) >= slip_.rows.size())
        return;
    const QString field = rowsModel_->columns().at(index.column()).edit.field;
    const bool product = field.startsWith(QLatin1String("MALKODU"));
    if (!product && !field.startsWith(QLatin1String("AMBKODU")))
        return;
    SlipRow& values = slip_.rows[std::size_t(index.row())];
    const QString code = text(values, field).trimmed();
    if (code.isEmpty())
        return;
    const std::optional<QVariantMap> card = stockCard(db(), user().company, code);
    if (!card) {
        prompter().information(QStringLiteral("Stok Kaydı Bulunamadı"));
        return;
    }
    // The slot is read off the column's ending: MALKODU_2 is slot 2, AMBKODU_1 is slot 1, and a
    // name without an ending is slot 0. col() then builds the other column names of that same
    // slot.
    const int slot = field.endsWith(QLatin1String("_2")) ? 2 : field.endsWith(QLatin1String("_1")) ? 1 : 0;
    const auto col = [slot](const char* base) { return slotColumn(s(base), slot); };
    const QString name = card->value("ADI").toString();
    if (product) {
        // The test compares the card's name with the one still in the slot, so it must come before
        // the name is overwritten. Typing the same product again keeps the crates and weights.
        if (text(values, col("MALADI")) != name)
            for (const char* c : {"PARCASAYISI", "BURUTMIKTAR", "DARAMIKTARI", "NETMIKTAR"})
                values.insert(col(c), 0.0);
        values.insert(col("MALADI"), name);
        values.insert(col("STOKGRUP"), card->value("GRUPKODU"));
        values.insert(col("STOKGRUP1"), card->value("GRUPKODU1"));
        values.insert(col("STOKGRUP2"), card->value("GRUPKODU2"));
    } else {
        if (text(values, col("AMBADI")) != name)
            for (const char* c : {"AMBBIRIMDARA", "DARAMIKTARI", "NETMIKTAR"}) values.insert(col(c), 0.0);
        values.insert(col("AMBADI"), name);
        values.insert(col("AMBBIRIMDARA"), card->value("NETAGIRLIK"));
    }
    lookingUp_ = true;
    rowsModel_->rowChanged(index.row());
    lookingUp_ = false;
}

// Enter goes on to the next column; after the row's last pallet's net, to the next row's first column (a new
// row when it was the last).
void LoadingSlipForm::enterInGrid() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const QString field = rowsModel_->columns().at(current.column()).edit.field;
    const bool lastColumn = current.column() == rowsModel_->columnCount() - 1;
    const QString lastNet = slotColumn(QStringLiteral("NETMIKTAR"), design_.perRow - 1);
    // The row ends at the last slot's net, although that slot's barcode and sub-buyer columns
    // still follow. With three pallets a row, that is the net of slot 2.
    if (lastColumn || field == lastNet) {
        if (std::size_t(row) + 1 == slip_.rows.size())
            rowsModel_->appendRow(newRow());
        grid_->setCurrentIndex(rowsModel_->index(row + 1, 0));
        return;
    }
    grid_->setCurrentIndex(rowsModel_->index(row, current.column() + 1));
}

void LoadingSlipForm::gridArrow(bool up) {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || std::size_t(current.row()) >= slip_.rows.size())
        return;
    const int row = current.row();
    // Only the first slot's pallet number is looked at, and an empty one reads as 0 like a typed
    // 0.
    if (num(slip_.rows[std::size_t(row)], "PALETNO") == 0) {
        if (!up)
            return;
        rowsModel_->removeRow(row);
        // The grid is never left without a row here: removing the last one puts a new row in its
        // place, and the cursor goes to row 0.
        if (slip_.rows.empty())
            rowsModel_->appendRow(newRow());
        grid_->setCurrentIndex(rowsModel_->index(std::max(0, row - 1), current.column()));
        return;
    }
    const int target = up ? row - 1 : row + 1;
    if (target >= 0 && std::size_t(target) < slip_.rows.size())
        grid_->setCurrentIndex(rowsModel_->index(target, current.column()));
}

void LoadingSlipForm::pickStock() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return;
    const QString field = rowsModel_->columns().at(current.column()).edit.field;
    const bool product = field.startsWith(QLatin1String("MALKODU"));
    if (!product && !field.startsWith(QLatin1String("AMBKODU")))
        return;
    // The chosen stock is written straight into the row, without the card lookup and the clearing
    // of weights that codeTyped() does.
    const auto chosen = ctx_.pickers().pick(QStringLiteral("Tstoklist"), {});
    if (!chosen)
        return;
    SlipRow& values = slip_.rows[std::size_t(current.row())];
    // Both code names are seven letters long, so the rest is the slot's ending: MALKODU_1 leaves
    // _1, which then completes MALADI_1.
    const QString suffix = field.mid(product ? 7 : 7);
    values.insert(field, chosen->value("STOKTKODU"));
    values.insert((product ? QStringLiteral("MALADI") : QStringLiteral("AMBADI")) + suffix,
                  chosen->value("STOKTADI"));
    if (!product)
        values.insert(QStringLiteral("AMBBIRIMDARA") + suffix, chosen->value("STOKTNETAGIRLIK"));
    rowsModel_->rowChanged(current.row());
    grid_->setCurrentIndex(rowsModel_->index(current.row(), current.column() + 1));
}

void LoadingSlipForm::save() {
    // A value still being typed lives in the cell editor, not in slip_. Both grids have to commit
    // before the slip is copied, or that value would be left out of the save.
    browse::commitOpenCellEditor(grid_);
    browse::commitOpenCellEditor(summaryGrid_);
    readHeader();
    toEditor();
    const documents::CommandResult result = documents::slipSave(*editor_, services());
    if (!result.done()) {
        if (!result.message.isEmpty())
            prompter().information(result.message);
        // The result names the box to correct; a name without a box gives null, and the focus goes
        // to the grid.
        if (QLineEdit* field = boxes_.value(result.field))
            field->setFocus();
        else
            grid_->setFocus();
        rowsModel_->reset();
        return;
    }
    fromEditor();
    // The list is refreshed before the window closes, because closeEvent() refreshes it only for a
    // slip that was never saved.
    refreshList();
    closing_ = true;
    close();
}

void LoadingSlipForm::remove() {
    readHeader();
    // This check comes before the slip reaches the editor, so a blocked delete leaves the editor
    // as it was.
    if (mobileLoadingBlocksDelete(db(), slip_, rangeStart_->date())) {
        prompter().information(kMobileLoadingBlocksDelete);
        return;
    }
    number_->setFocus();
    // The member asks the question; a slip no save wrote has nothing stored to delete.
    toEditor();
    const documents::CommandResult result = documents::slipDelete(*editor_, services());
    // A failure, or a refusal that has a message, keeps the window open. Other results go on to
    // refresh the list and close.
    if (result.outcome == documents::CommandResult::Outcome::Failed ||
        (result.outcome == documents::CommandResult::Outcome::Refused && !result.message.isEmpty())) {
        prompter().error(result.message);
        return;
    }
    refreshList();
    closing_ = true;
    close();
}

void LoadingSlipForm::deleteRow() {
    if (slip_.rows.empty()) {
        prompter().information(QStringLiteral("Ekranda Silinecek Bilgi Yok"));
        return;
    }
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
    if (!prompter().confirm(QStringLiteral("Satırı Silmek İstiyormusunuz ?"), kAttention))
        return;
    rowsModel_->removeRow(row);
    // The cursor stays at the same position, or moves to the new last row: deleting index 2 of
    // three rows gives min(2, 1) = 1. After the only row is gone the result is -1 and no cell is
    // chosen.
    const int next = std::min(row, int(slip_.rows.size()) - 1);
    if (next >= 0)
        grid_->setCurrentIndex(rowsModel_->index(next, 0));
    grid_->setFocus();
}

void LoadingSlipForm::revert() {
    if (!prompter().confirm(QStringLiteral("Yaptığınız değişlikliklerden Vazgeçmek İstiyormusunuz  ?"),
                            kAttention))
        return;
    // Only the pallet rows go back to loadedRows_; the header and the summary are not touched.
    slip_.rows = loadedRows_;
    rowsModel_->reset();
}

// A database error is reported here and goes no further, so a list that cannot be read does not
// keep save() or remove() from closing the window.
void LoadingSlipForm::refreshList() {
    try {
        refreshSlipList(ctx_);
    } catch (const db::DbError& error) {
        prompter().error(error.message());
    }
}

void LoadingSlipForm::closeEvent(QCloseEvent* event) {
    closing_ = true;
    // The header this window wrote for a slip no save stored goes with the window.
    const bool saved = editor_->savedOnce();
    try {
        editor_->close();
    } catch (const db::DbError& error) {
        prompter().error(error.message());
    }
    if (!saved)
        refreshList();
    // The window closes even when closing the editor failed; the error has been shown by then.
    event->accept();
}

}  // namespace zitra::loading::slip_form
