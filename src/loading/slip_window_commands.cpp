// The loading slip window's grid keys and commands: the pallet calls, the summary, the delete held back by
// the mobile loading, and the loading plan's print.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "db/db_error.h"
#include "documents/family/lines_model.h"
#include "loading/slip_document.h"
#include "loading/slip_print.h"
#include "loading/slip_window.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "session/form_context.h"
#include "session/picker_launcher.h"
#include "session/prompter.h"
#include "ui/date_box.h"

namespace zitra::loading {

using documents::EditorCommand;

namespace {

// Matches on the start of the field name, so a column counts whatever slot suffix follows the
// prefix; F11 opens the stock list only on these columns.
bool isSlotCode(const QString& field) {
    return field.startsWith(QLatin1String("MALKODU")) || field.startsWith(QLatin1String("AMBKODU"));
}

}  // namespace

void SlipForm::noCardStep(int) {
    ctx_.prompter().information(QStringLiteral("Stok Kaydı Bulunamadı"));
}

// Returns true when the key was dealt with here and false to leave it alone. Without a current
// cell nothing is claimed, so the cases below can rely on a valid index.
bool SlipForm::gridKey(const QKeyEvent& event) {
    const QModelIndex at = grid()->currentIndex();
    if (!at.isValid())
        return false;
    switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            gridArrow(event.key() == Qt::Key_Up);
            return true;
        case Qt::Key_F11:
            if (!isSlotCode(linesModel()->column(at.column()).field))
                return false;
            pickStock(at);
            return true;
        // Tab is claimed in the last column only, and the current cell then stays where it is.
        case Qt::Key_Tab:
            return at.column() == linesModel()->columnCount() - 1;
        default:
            return false;
    }
}

void SlipForm::afterEnterInGrid(int row, int column) {
    if (row < 0 || row >= linesModel()->rowCount())
        return;
    const bool lastColumn = column == linesModel()->columnCount() - 1;
    // Slots count from zero: with 2 pallets a row the last net is slot 1, with 3 it is slot 2.
    // Columns to the right of it are therefore not reached by Enter from that net.
    const QString lastNet = slotColumn(QStringLiteral("NETMIKTAR"), slip().perRow() - 1);
    if (!lastColumn && linesModel()->column(column).field != lastNet) {
        grid()->setCurrentIndex(linesModel()->index(row, column + 1));
        return;
    }
    // The new line must be in the editor and the model reloaded before the index below is built,
    // otherwise row + 1 would not exist. On row 4 of 5 rows a sixth is appended and row 5 becomes
    // current.
    if (row + 1 == linesModel()->rowCount()) {
        editor_->appendLine();
        linesModel()->reload();
    }
    grid()->setCurrentIndex(linesModel()->index(row + 1, 0));
}

// Works on the editor's lines rather than the model's rows, so each change to the lines is
// followed by a reload before a cell is made current.
void SlipForm::gridArrow(bool up) {
    const QModelIndex current = grid()->currentIndex();
    const int row = current.row();
    if (row < 0 || std::size_t(row) >= editor_->lines().size())
        return;
    if (editor_->lines()[std::size_t(row)].num("PALETNO") == 0) {
        if (!up)
            return;
        editor_->removeLine(row);
        editor_->markChanged();
        // Removing the only line puts a fresh one in its place, so the grid still has a row to
        // stand on; max() then keeps the current row at 0 instead of -1.
        if (editor_->lines().empty())
            editor_->appendLine();
        linesModel()->reload();
        grid()->setCurrentIndex(linesModel()->index(std::max(0, row - 1), current.column()));
        return;
    }
    // At either end the target falls outside the lines and the current cell stays: Up on row 0
    // gives -1, Down on the last of 3 rows gives 3.
    const int target = up ? row - 1 : row + 1;
    if (target >= 0 && std::size_t(target) < editor_->lines().size())
        grid()->setCurrentIndex(linesModel()->index(target, current.column()));
}

// F11 in a product or packaging code: the stock list's item goes into the slot as a typed code.
void SlipForm::pickStock(const QModelIndex& at) {
    const auto chosen = ctx_.pickers().pick(editor_->profile().stockPickClass, {});
    // Leaving the list without a choice keeps the cell's code as it was.
    if (!chosen)
        return;
    linesModel()->setData(at, chosen->value(QStringLiteral("STOKTKODU")), Qt::EditRole);
    grid()->setCurrentIndex(linesModel()->index(at.row(), at.column() + 1));
}

// The row asked for may no longer exist after the reload, so it is clamped: 7 with 3 rows left
// becomes 2, and the -1 of a grid without a current cell becomes 0.
void SlipForm::showRows(int currentRow) {
    linesModel()->reload();
    if (linesModel()->rowCount() > 0)
        grid()->setCurrentIndex(
            linesModel()->index(std::clamp(currentRow, 0, linesModel()->rowCount() - 1), 0));
}

bool SlipForm::takeTypedHeader() {
    for (const documents::HeaderField& field : editor_->profile().headerFields) {
        if (field.readOnly || field.kind != documents::FieldKind::Text)
            continue;
        auto* edit = findChild<QLineEdit*>(field.column);
        // A box showing what the header holds was not typed into.
        if (!edit || edit->text() == editor_->header().value(field.column).toString())
            continue;
        // A box left blank, or holding spaces only, is stored as null and not as an empty text.
        const QString typed = edit->text().trimmed();
        const QVariant value = typed.isEmpty() ? QVariant() : QVariant(typed);
        // Compared again after trimming: a text that differs from the header only by outer spaces
        // does not mark the slip as changed.
        if (editor_->header().value(field.column) != value) {
            editor_->header().set(field.column, value);
            editor_->markChanged();
        }
        // An account code is looked up as leaving its box would; one refused stops the command.
        if (field.column == QLatin1String("FIRKOD"))
            accountEnterStep();
        else if (field.column == QLatin1String("AFIRKOD"))
            subBuyerLeft();
        // The lookup gives no result of its own; a refusal shows as a column that is empty
        // although something was typed. Boxes taken earlier in the loop keep their new values.
        if (!typed.isEmpty() && editor_->header().isEmpty(field.column))
            return false;
    }
    return true;
}

void SlipForm::lineCommandStep(EditorCommand command) {
    if (command == EditorCommand::LineDelete && !grid()->currentIndex().isValid() &&
        linesModel()->rowCount() > 0)
        grid()->setCurrentIndex(linesModel()->index(0, 0));
    DocumentEditorForm::lineCommandStep(command);
}

bool SlipForm::slipSave() {
    if (!takeTypedHeader())
        return false;
    // Comes after the header check, so a refused account code queues nothing, and before the base
    // save, which is the step that stores the slip.
    slip().queueRowsNoLongerShown();
    return DocumentEditorForm::slipSave();
}

// With no current cell the check is made for row 0. A database error during the check ends the
// command, so the slip is not deleted on an unanswered question.
void SlipForm::slipDeleteStep() {
    const int row = grid()->currentIndex().isValid() ? grid()->currentIndex().row() : 0;
    bool held = false;
    try {
        held = slip().mobileBlocksDelete(row, rangeStart_->date());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (held) {
        ctx_.prompter().information(kMobileLoadingBlocksDelete);
        return;
    }
    DocumentEditorForm::slipDeleteStep();
}

void SlipForm::memberCommandStep(EditorCommand command) {
    // The field with the focus is finished first, then the remaining header boxes are taken;
    // either one failing stops the command before the slip is touched.
    if (!finishFocusedField() || !takeTypedHeader())
        return;
    SlipEditor::Outcome outcome;
    try {
        if (command == EditorCommand::BatchCall || command == EditorCommand::MobileCall) {
            const bool mobile = command == EditorCommand::MobileCall;
            // The date box itself is moved to 1 January of the current year, so on 19 December
            // 2026 the call looks from 1 January 2026. Later commands read the same box and see
            // that date too.
            if (mobile)
                rangeStart_->setDate(QDate(ctx_.clock().today().year(), 1, 1));
            // Only the pallet calls fill the outcome. For the other commands it stays as
            // constructed.
            outcome = slip().callPallets(mobile, rangeStart_->date());
            if (outcome.done())
                showRows(int(editor_->lines().size()) - 1);
        } else if (command == EditorCommand::Compute) {
            slip().buildSummary(rangeStart_->date(), bySize_->isChecked());
        } else if (command == EditorCommand::Complete) {
            showTotals({slip().complete()});
        } else if (command == EditorCommand::Rebuild) {
            slip().rebuildFromRows();
            showRows(grid()->currentIndex().row());
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // Reached by every command that raised no database error, a refused pallet call included. The
    // message follows the refresh, and the focus moves last, once the user has read why.
    showExtraLines();
    if (!outcome.message.isEmpty())
        ctx_.prompter().information(outcome.message);
    if (!outcome.field.isEmpty())
        focusHeader(outcome.field);
}

void SlipForm::slipPrintStep() {
    if (editor_->lines().empty()) {
        ctx_.prompter().information(QStringLiteral("Ekranda Yazdırılacak Bilgi Yok"));
        return;
    }
    try {
        // Completing comes before the print data is gathered, so the plan shows the completed
        // slip. It also stays completed when the template then fails to load.
        showTotals({slip().complete()});
        showExtraLines();
        report::Report report;
        if (const report::Outcome loaded = report.load(slipTemplate(slip().perRow())); !loaded) {
            ctx_.prompter().error(loaded.message);
            return;
        }
        addSlipDatasets(*ctx_.database(), report,
                        slip().printData(rangeStart_->date(), bySize_->isChecked(), totals_));
        report.prepare();
        report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

// Casts the editor itself because slip() is not const and cannot be called from here.
std::vector<report::TemplateHanding> SlipForm::handedTemplates() const {
    return {slipHanding(*ctx_.database(), static_cast<const SlipEditor&>(*editor_).perRow())};
}

// Unlike printing, this neither completes the slip nor asks for lines: the designer gets the data
// of the slip as it stands, with the template for its number of pallets a row.
void SlipForm::templateDesignStep() {
    try {
        report::Report data;
        addSlipDatasets(*ctx_.database(), data,
                        slip().printData(rangeStart_->date(), bySize_->isChecked(), totals_));
        report_designer::openReportDesigner(ctx_, slipTemplate(slip().perRow()), data.datasets(), this,
                                            report_designer::DesignerMode::Modeless);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

}  // namespace zitra::loading
