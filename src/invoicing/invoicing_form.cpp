/*
 * Extends the family's window for purchase-order invoicing with two hooks, run when the number box
 * or the rate box is left. The number proposed for a new invoice is kept each time a document is
 * shown and put back on the first leave. Leaving the rate runs a chain of currency test, account
 * refill, header check and line re-rating, in which a failed step ends the rest.
 */
#include "invoicing/invoicing_form.h"

#include <QLineEdit>

#include "db/db_error.h"
#include "documents/family/document_discounts.h"
#include "documents/family/lines_model.h"
#include "invoicing/invoicing.h"
#include "invoicing/invoicing_header.h"
#include "session/form_context.h"
#include "ui/field_keys.h"

namespace zitra::invoicing {

// Virtual calls made while the base is being built do not reach the showDocument below, so the
// constructor body has to record the first proposed number itself.
InvoicingForm::InvoicingForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                             const session::UGFatura_& request)
    : DocumentEditorForm(ctx, std::move(editor), request) {
    if (!purchaseOrders())
        return;
    // The family's window showed the first invoice while it was built.
    if (!editor_->isLoaded())
        proposedNumber_ = editor_->header().value("FATNO");
    if (auto* printed = findChild<QLineEdit*>(QStringLiteral("FATNO")))
        ui::onLeave(printed, [this] { lockPrintedNumber(); });
    if (auto* rate = findChild<QLineEdit*>(QStringLiteral("DOVIZKUR")))
        ui::onLeave(rate, [this] { rateLeft(); });
}

bool InvoicingForm::purchaseOrders() const {
    return editor_->profile().className == QLatin1String(kPurchaseOrderInvoicingClass);
}

void InvoicingForm::showDocument() {
    DocumentEditorForm::showDocument();
    // A loaded invoice leaves an invalid value here, which lockPrintedNumber takes as nothing to
    // put back.
    proposedNumber_ = editor_->isLoaded() ? QVariant() : editor_->header().value("FATNO");
}

void InvoicingForm::headerUpsertStep() {
    // The number of a new purchase-order invoice is the proposed one: leaving the box writes nothing.
    if (purchaseOrders() && !editor_->isLoaded()) {
        lockPrintedNumber();
        return;
    }
    DocumentEditorForm::headerUpsertStep();
}

void InvoicingForm::lockPrintedNumber() {
    auto* printed = findChild<QLineEdit*>(QStringLiteral("FATNO"));
    // The read-only box doubles as the mark that the number was already restored, so a second
    // call, from the hook or from headerUpsertStep, changes nothing.
    if (!printed || printed->isReadOnly() || editor_->isLoaded() || !proposedNumber_.isValid())
        return;
    editor_->header().set("FATNO", proposedNumber_);
    showHeaderField(QStringLiteral("FATNO"));
    printed->setReadOnly(true);
    headerCheck(5);
}

void InvoicingForm::rateLeft() {
    documents::DocRow& header = editor_->header();
    if (header.text("DOVIZTURU").trimmed().isEmpty()) {
        if (header.isEmpty("FIRKOD")) {
            ctx_.prompter().information(QStringLiteral("Cari Hesap Seçilmemiş"));
            focusHeader(QStringLiteral("FIRKOD"));
        } else {
            ctx_.prompter().information(QStringLiteral("Ekrandaki Cari için  Döviz Türü Belirtilmemiş"));
        }
        return;
    }
    // Remembered before the account is tested, so an empty FISNO counts even when FIRKOD is empty
    // too and nothing can be refilled yet.
    if (header.isEmpty("FISNO"))
        refillsOnRateExit_ = true;
    if (refillsOnRateExit_ && !header.isEmpty("FIRKOD")) {
        try {
            if (refillFromAccount(editor_->database(), header, editor_->login(), editor_->profile().type)) {
                editor_->markChanged();
                for (const char* column : {"VADETAR", "DOVIZTURU"})
                    showHeaderField(QString::fromLatin1(column));
            }
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
    }
    // Runs after the refill, so it sees the currency just taken from the card; if it fails, the
    // lines keep their figures.
    if (!headerCheck(13))
        return;
    if (documents::reRateLines(*editor_)) {
        linesModel()->reload();
        showFooter();
    }
}

QWidget* invoicingForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                       const session::UGFatura_& request) {
    return new InvoicingForm(ctx, std::move(editor), request);
}

}  // namespace zitra::invoicing
