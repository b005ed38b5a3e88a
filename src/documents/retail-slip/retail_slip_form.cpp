/*
 * Runs the till's slip window on top of the shared document form: it adds counters, a receipt or
 * invoice switch and a number field that reopens stored slips. The editor holds the slip. The form
 * writes typed choices into it and repaints from it, so after a step that swaps the slip or its
 * customer the header and footer must be shown again. Each route to another slip, whether a new
 * one or a stored one, fills the request first and then has the document shown from it. Pointers
 * to optional widgets stay null when their container is not found and are tested before use.
 */
#include "documents/retail-slip/retail_slip_form.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "db/db_error.h"
#include "documents/family/lines_model.h"
#include "documents/retail-slip/item_warning.h"
#include "documents/retail-slip/retail_sales_list.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/retail-slip/retail_slip_editor.h"
#include "format/display_mask.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "ui/guarded.h"

namespace zitra::documents {

RetailSlipForm::RetailSlipForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                               const session::UGFatura_& request)
    : DocumentEditorForm(ctx, std::move(editor), request) {
    // The lambda keeps a reference to the context and reads the clock at each call, so the context
    // must live as long as the editor may ask for the time.
    retail().setClock([&ctx] { return ctx.clock().now().time(); });
    refillLookup(QStringLiteral("TIP"));
    // Without this group box both counters stay null and showFooter() skips them. The box owns the
    // fields, so nothing here deletes them.
    if (auto* box = findChild<QGroupBox*>(QStringLiteral("footerHeaderFields"))) {
        auto* form = qobject_cast<QFormLayout*>(box->layout());
        pieces_ = new QLineEdit(box);
        pieces_->setObjectName(QStringLiteral("miktartoplami"));
        lineCount_ = new QLineEdit(box);
        lineCount_->setObjectName(QStringLiteral("satirsayisi"));
        for (QLineEdit* counter : {pieces_, lineCount_}) {
            counter->setReadOnly(true);
            counter->setAlignment(Qt::AlignRight);
        }
        if (form) {
            form->addRow(QStringLiteral("PARÇA SAYISI"), pieces_);
            form->addRow(QStringLiteral("SATIR SAYISI"), lineCount_);
        }
    }
    // The change follows the tendered amount as soon as it is typed (the family stores it first).
    if (auto* tendered = findChild<QLineEdit*>(QStringLiteral("Alinan")))
        ui::connect(tendered, &QLineEdit::editingFinished, this, [this] { showFooter(); });
    buildModeSwitch();
    if (auto* printed = findChild<QLineEdit*>(QStringLiteral("FATNO"))) {
        printed->setReadOnly(false);
        printed->installEventFilter(this);
    }
    // Only a blank new slip gets the default customer here. A request to open a stored slip must
    // keep that slip's own customer, even if loading it did not succeed.
    if (!editor_->isLoaded() && !request_.OpenExisting) {
        retail().loadDefaultCustomer();
        showHeader();
        // The cashier starts scanning at once.
        moveFocusTo(QString::fromLatin1(kToGrid));
    }
    showFooter();
}

void RetailSlipForm::buildModeSwitch() {
    auto* mode = new QGroupBox(QStringLiteral("işlem Tipi"), this);
    mode->setObjectName(QStringLiteral("sc"));
    receiptMode_ = new QRadioButton(QStringLiteral("Fiş"), mode);
    receiptMode_->setObjectName(QStringLiteral("scFis"));
    invoiceMode_ = new QRadioButton(QStringLiteral("Fatura"), mode);
    invoiceMode_->setObjectName(QStringLiteral("scFatura"));
    receiptMode_->setChecked(true);
    auto* row = new QHBoxLayout(mode);
    row->addWidget(receiptMode_);
    row->addWidget(invoiceMode_);
    row->addStretch();
    // One connection covers both directions: sibling radio buttons exclude each other, so choosing
    // the receipt switches the invoice button off and calls setInvoiceMode(false).
    ui::connect(invoiceMode_, &QRadioButton::toggled, this, [this](bool on) { retail().setInvoiceMode(on); });
    if (auto* area = findChild<QWidget*>(QStringLiteral("headerArea")))
        if (auto* header = qobject_cast<QGridLayout*>(area->layout())) {
            // The radio buttons stay children of the group box and move with it. When there is no
            // header grid the box simply remains a child of the form.
            mode->setParent(area);
            header->addWidget(mode, header->rowCount(), 0, 1, 4);
        }
}

// An unset number gives an empty text instead of "0". The other methods use this to put the field
// back to what the slip really holds.
QString RetailSlipForm::printedText() const {
    return editor_->header().isEmpty("FATNO") ? QString()
                                              : format::formatGeneral(editor_->header().num("FATNO"));
}

bool RetailSlipForm::eventFilter(QObject* watched, QEvent* event) try {
    auto* printed = findChild<QLineEdit*>(QStringLiteral("FATNO"));
    if (printed && watched == printed) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Returning true consumes the key, so neither the line edit nor the family's
                // filter handles the same Enter a second time.
                headerReload();
                return true;
            }
        }
        // What was typed there and not entered is no number of this slip.
        if (event->type() == QEvent::FocusOut)
            printed->setText(printedText());
    }
    return DocumentEditorForm::eventFilter(watched, event);
} catch (...) {
    // The handler covers the whole function, including the call to the family's filter, so that an
    // exception is dealt with here before it reaches Qt's event dispatch.
    return ui::toldHandlerError(true);
}

void RetailSlipForm::headerReload() {
    auto* printed = findChild<QLineEdit*>(QStringLiteral("FATNO"));
    const auto typed = format::parseNumber(printed->text().trimmed());
    // Text that is no number, or the number already on screen, opens nothing: the field is
    // restored and the cursor moves on.
    if (!typed || *typed == editor_->header().num("FATNO")) {
        printed->setText(printedText());
        focusHeader(QStringLiteral("FISTAR"));
        return;
    }
    const double wanted = *typed;
    // The question comes only for a changed slip with FIRKODTEMP of at least 1; other changes are
    // replaced without asking. A false answer from settleSavedSlip() stops before anything is
    // loaded.
    if (editor_->hasChanges() && editor_->header().num("FIRKODTEMP") >= 1 && !settleSavedSlip()) {
        printed->setText(printedText());
        return;
    }
    if (!openPrinted(wanted)) {
        printed->setText(printedText());
        focusHeader(QStringLiteral("FISTAR"));
    }
}

bool RetailSlipForm::settleSavedSlip() {
    // A slip saved with a total asks what becomes of it: saved, deleted or left as it is stored; one saved
    // without a total is only offered for saving.
    if (editor_->header().num("TLTEMP") == 0) {
        const bool save = ctx_.prompter().confirm(
            QStringLiteral("Ekrandaki Faturayı Kaydetmek İstiyormusunuz ?"), QStringLiteral("Dikkat"));
        // No gives true, so the other slip may come. Yes gives the result of the save, so a failed
        // save keeps the current slip on screen.
        return !save || slipSave();
    }
    return settleByScreenAnswer();
}

RetailSlipEditor& RetailSlipForm::retail() {
    // The cast is unchecked: the constructor must be given a RetailSlipEditor, although its
    // parameter is the base type.
    return static_cast<RetailSlipEditor&>(*editor_);
}

void RetailSlipForm::showHeader() {
    for (const HeaderField& field : editor_->profile().headerFields) showHeaderField(field.column);
}

void RetailSlipForm::showFooter() {
    DocumentEditorForm::showFooter();
    const FooterTotals totals = editor_->totalsCalc();
    // The change is worked out from the fresh grand total and stored in the header before its
    // field is painted, because showHeaderField() is told only the column.
    editor_->header().set(retail().changeColumn(), retail().change(totals.grandTotal));
    showHeaderField(retail().changeColumn());
    if (pieces_)
        pieces_->setText(format::formatMask(editor_->finishedLinesSum(QStringLiteral("MIKTAR")),
                                            QStringLiteral(",0.###;-,0.###")));
    if (lineCount_)
        lineCount_->setText(QString::number(editor_->lines().size()));
    if (receiptMode_ && invoiceMode_) {
        // The buttons are set from the editor here. Without the blockers, painting would fire
        // toggled and write the mode back into the editor.
        const QSignalBlocker a(receiptMode_), b(invoiceMode_);
        (retail().invoiceMode() ? invoiceMode_ : receiptMode_)->setChecked(true);
    }
}

std::vector<std::pair<QVariant, QString>> RetailSlipForm::lookupItems(const HeaderField& field) {
    if (field.column != QLatin1String("TIP"))
        return DocumentEditorForm::lookupItems(field);
    // The payment types are stored by their names.
    std::vector<std::pair<QVariant, QString>> items;
    for (const QVariantMap& row :
         editor_->database().rows(QStringLiteral("SELECT ADI FROM odmtur ORDER BY FISKODU"))) {
        const QString name = row.value(QStringLiteral("ADI")).toString();
        items.emplace_back(name, name);
    }
    return items;
}

void RetailSlipForm::newSlip(bool withCustomer) {
    // The request is emptied before showDocument(), or the window would still be asked for the
    // slip it was opened with.
    request_ = session::UGFatura_{};
    showDocument();
    if (withCustomer) {
        retail().loadDefaultCustomer();
        showHeader();
        showFooter();
        moveFocusTo(QString::fromLatin1(kToGrid));
    }
}

bool RetailSlipForm::slipSave() {
    if (!DocumentEditorForm::slipSave())
        return false;
    retail().loadDefaultCustomer();
    showHeader();
    showFooter();
    moveFocusTo(QString::fromLatin1(kToGrid));
    return true;
}

void RetailSlipForm::slipDeleteStep() {
    // Both conditions are needed: a delete that was refused leaves the loaded slip in place, and
    // its customer must not be replaced.
    DocumentEditorForm::slipDeleteStep();
    // A delete that went through leaves a fresh slip on screen: the walk-in customer goes on it.
    if (editor_->header().num("FIRKOD") == 0 && !editor_->isLoaded()) {
        retail().loadDefaultCustomer();
        showHeader();
        showFooter();
    }
}

void RetailSlipForm::slipCancelStep() {
    // The cancel goes on with a new slip that names no customer.
    DocumentEditorForm::slipCancelStep();
}

void RetailSlipForm::noCardStep(int row) {
    if (!editor_->profile().unknownCodePutBack) {
        DocumentEditorForm::noCardStep(row);
        return;
    }
    // The editor gave the line back the code it had (none for a new line).
    showItemWarning(ctx_, this);
    // The reload repaints the restored code, and the cursor then returns to the entry column of
    // the same row for another try.
    linesModel()->reload();
    grid()->setCurrentIndex(linesModel()->index(row, linesModel()->columnOf(editor_->profile().entryColumn)));
}

bool RetailSlipForm::openPrinted(double printedNumber) {
    QVariantList found;
    try {
        // The search stays within the company and this slip type. If several slips share a printed
        // number, the one with the lowest FISNO is opened.
        const auto rows = editor_->database().rows(
            QStringLiteral("SELECT FISNO, FIRKOD FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FATNO = ? "
                           "ORDER BY FISNO LIMIT 1"),
            {editor_->login().company, editor_->profile().type, printedNumber});
        if (rows.empty())
            return false;
        found = {rows.front().value(QStringLiteral("FISNO")), rows.front().value(QStringLiteral("FIRKOD"))};
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return false;
    }
    session::UGFatura_ open;
    open.OpenExisting = true;
    open.FISTUR = editor_->profile().type;
    open.FISNO = found[0].toDouble();
    open.FIRKOD = found[1].toDouble();
    // From here on the window shows the found slip, so a false result after this point does not
    // mean that the previous one is still there.
    request_ = open;
    showDocument();
    return editor_->isLoaded();
}

std::optional<double> RetailSlipForm::pickListedSlip() {
    return pickRetailSlip(ctx_, this);
}

void RetailSlipForm::memberCommandStep(EditorCommand command) {
    if (command == EditorCommand::SlipNew) {
        newSlip(true);
        return;
    }
    if (command == EditorCommand::SalesList) {
        // Closing the list without a choice gives no value and leaves the slip on screen as it
        // was.
        if (const auto printed = pickListedSlip())
            openPrinted(*printed);
    }
}

}  // namespace zitra::documents
