/*
 * Puts the sales target document into the shared document window and registers that window
 * together with the target list. The form leaves ordinary editing to its base class and adds
 * splitting a line, a notice for serial numbers and the target's own cancel. These steps work on
 * the editor the base holds, and the line steps find their line through currentRow(), where -1
 * means there is none.
 */
#include "reports/sales_target_form.h"

#include <QKeyEvent>
#include <QTableView>

#include "documents/family/lines_model.h"
#include "documents/family/member_registration.h"
#include "documents/family/variant_entry_dialog.h"
#include "reports/sales_target.h"
#include "reports/sales_target_list.h"
#include "session/form_context.h"
#include "session/prompter.h"

namespace zitra::reports {

using documents::EditorCommand;

namespace {

// "SATIŞ HEDEF GİRİŞİ": the family's window with the variant split, the serial-number notice and the
// target's own cancel.
class SalesTargetForm : public documents::DocumentEditorForm {
  public:
    SalesTargetForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                    const session::UGFatura_& request)
        : DocumentEditorForm(ctx, std::move(editor), request) {}

  protected:
    bool gridKey(const QKeyEvent& event) override {
        // Ctrl with the keypad's plus splits the line, whatever the column.
        if (event.key() == Qt::Key_Plus && (event.modifiers() & Qt::KeypadModifier) &&
            (event.modifiers() & Qt::ControlModifier)) {
            // The key counts as handled even when there is no current line; split() then does
            // nothing.
            split(currentRow());
            return true;
        }
        return DocumentEditorForm::gridKey(event);
    }

    // Here the split works only from the quantity column, while the key combination above works
    // from any column.
    void memberCommandStep(EditorCommand command) override {
        const int row = currentRow();
        if (command == EditorCommand::VariantSplit) {
            if (grid()->currentIndex().isValid() &&
                linesModel()->columnOf(QStringLiteral("MIKTAR")) == grid()->currentIndex().column())
                split(row);
        } else if (command == EditorCommand::SerialNumbers) {
            // The row is tested first because -1 cast to an unsigned index would point far outside
            // the lines.
            if (row >= 0 && editor_->lines()[std::size_t(row)].num("MIKTAR") == 0)
                ctx_.prompter().information(
                    QStringLiteral("Ürün seri numarası girmek için miktarını girmeniz gerek!"));
        }
    }

    // A cancel that isn't done leaves the window as it was. A failure is shown as an error,
    // another outcome as information, and an empty message as nothing.
    void slipCancelStep() override {
        const documents::CommandResult result = salesTargetCancel(*editor_, commandServicesForCancel());
        if (!result.done()) {
            if (result.outcome == documents::CommandResult::Outcome::Failed)
                ctx_.prompter().error(result.message);
            else if (!result.message.isEmpty())
                ctx_.prompter().information(result.message);
            return;
        }
        // The request the window was opened with is cleared before the document is shown again,
        // since it belongs to the earlier document.
        request_ = session::UGFatura_{};
        showDocument();
        // Runs after the cancel has succeeded, so a database error here is reported on its own and
        // the window still moves on to the document number.
        try {
            startTracking(editor_->database(), *editor_);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        focusHeader(QStringLiteral("FATNO"));
    }

  private:
    // Also gives -1 when the grid's current row lies beyond the editor's lines.
    int currentRow() const {
        const QModelIndex at = grid()->currentIndex();
        return at.isValid() && at.row() < int(editor_->lines().size()) ? at.row() : -1;
    }

    documents::CommandServices commandServicesForCancel() {
        return {ctx_.prompter(), QDateTime::currentDateTime(), [](const QString&) { return false; }, {}};
    }

    void split(int row) {
        if (row < 0)
            return;
        documents::variantEntryStep(this, ctx_.prompter(), *editor_, row);
    }
};

}  // namespace

// The second function receives ownership of the editor the first one creates and passes it on to
// the form.
void registerSalesTargetForms(session::FormRegistry& registry) {
    documents::registerDocumentEditor(
        registry, QString::fromLatin1(kSalesTargetClass), kSalesTargetType,
        [](db::Database& db, documents::EditorLogin who) {
            return std::make_unique<SalesTargetEditor>(db, std::move(who));
        },
        [](session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
           const session::UGFatura_& open) { return new SalesTargetForm(ctx, std::move(editor), open); });
    registerSalesTargetList(registry);
}

}  // namespace zitra::reports
