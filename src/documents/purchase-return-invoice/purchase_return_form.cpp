/*
 * Adds the return's own steps to the family's window: leaving the account code looks the account
 * up, shows its contact in a read-only field and writes the header at once. A changed document
 * rate is brought into the lines before a line is entered and before a save, so both work with
 * amounts at the current rate. These steps go through the one editor handed to the constructor,
 * which the base class then owns.
 */
#include "documents/purchase-return-invoice/purchase_return_form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "db/db_error.h"
#include "documents/family/lines_model.h"
#include "documents/purchase-return-invoice/purchase_return_editor.h"
#include "session/form_context.h"
#include "session/prompter.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

PurchaseReturnForm::PurchaseReturnForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                                       const session::UGFatura_& request)
    : DocumentEditorForm(ctx, std::move(editor), request) {
    returnEditor().useClock(ctx.clock());
    auto* row = new QWidget(this);
    auto* caption = new QLabel(QStringLiteral("Yetk.Tel."), row);
    contact_ = new QLineEdit(row);
    contact_->setObjectName(QStringLiteral("Edit5"));
    contact_->setReadOnly(true);
    contact_->setFocusPolicy(Qt::NoFocus);
    ui::Row{caption, contact_}.attachTo(row);
    // Under the header, above the line grid.
    if (auto* column = qobject_cast<QBoxLayout*>(layout()))
        column->insertWidget(1, row);
}

PurchaseReturnEditor& PurchaseReturnForm::returnEditor() {
    // The cast is unchecked, while the constructor accepts any DocumentEditor: the caller must
    // pass a PurchaseReturnEditor.
    return static_cast<PurchaseReturnEditor&>(editor());
}

void PurchaseReturnForm::writeHeader() {
    try {
        // A database error ends as a message here instead of leaving the account step as an
        // exception.
        returnEditor().headerUpsert();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void PurchaseReturnForm::accountEnterStep() {
    // Leaving an empty code writes the header all the same; an unknown one writes nothing.
    if (editor().header().isEmpty("FIRKOD")) {
        contact_->clear();
        writeHeader();
        return;
    }
    DocumentEditorForm::accountEnterStep();
    if (!returnEditor().lastAccountFound())
        return;
    contact_->setText(returnEditor().contact());
    writeHeader();
}

void PurchaseReturnForm::takeRate() {
    // False means no line differed from the document rate, so the grid and footer are left alone.
    if (!returnEditor().rateChanged())
        return;
    linesModel()->reload();
    showFooter();
}

bool PurchaseReturnForm::lineEntryGuard() {
    if (!DocumentEditorForm::lineEntryGuard())
        return false;
    takeRate();
    return true;
}

bool PurchaseReturnForm::slipSave() {
    // Must precede the base save, which would otherwise store the lines at the previous rate.
    takeRate();
    return DocumentEditorForm::slipSave();
}

void PurchaseReturnForm::memberCommandStep(EditorCommand command) {
    // Serial numbers and instalments are kept for the sales and purchase invoices; a return only reminds
    // that serial numbers need a quantity.
    if (command != EditorCommand::SerialNumbers)
        return;
    const QModelIndex at = grid()->currentIndex();
    const auto& lines = editor().lines();
    // No current cell, or a row past the last line, gives no reminder.
    if (at.isValid() && at.row() < int(lines.size()) && lines[std::size_t(at.row())].num("MIKTAR") == 0)
        ctx_.prompter().information(
            QStringLiteral("Ürün seri numarası girmek için miktarını girmeniz gerek!"));
}

}  // namespace zitra::documents
