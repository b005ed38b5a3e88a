/*
 * Adds two labels to the document window, naming the producer and the item of the contract entered
 * in SOZLESMENO. The names are looked up again when the field is left, when F11 picks a contract
 * and when the document is shown. Each path reads the number from the editor's header, so the
 * header must hold the new number before showContract runs.
 */
#include "documents/service-invoice/received_service_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include "db/db_error.h"
#include "documents/family/contract_names.h"
#include "session/form_context.h"
#include "session/picker_launcher.h"
#include "session/prompter.h"
#include "ui/guarded.h"

namespace zitra::documents {

// While the base constructor runs, virtual calls stop at the base class and do not reach
// showDocument below, so this constructor ends with its own showContract.
ReceivedServiceForm::ReceivedServiceForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                                         const session::UGFatura_& request)
    : DocumentEditorForm(ctx, std::move(editor), request) {
    producer_ = new QLabel(this);
    producer_->setObjectName(QStringLiteral("Label56"));
    item_ = new QLabel(this);
    item_->setObjectName(QStringLiteral("Label55"));
    if (QWidget* area = findChild<QWidget*>(QStringLiteral("headerArea")); area && area->layout()) {
        area->layout()->addWidget(producer_);
        area->layout()->addWidget(item_);
    }
    // Leaving the number (after the frame stored it) shows its contract's names.
    if (auto* contract = findChild<QLineEdit*>(QStringLiteral("SOZLESMENO")))
        ui::connect(contract, &QLineEdit::editingFinished, this, [this] { showContract(); });
    // The frame showed the document while it was being built: the contract's names come now.
    showContract();
}

bool ReceivedServiceForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched->objectName() == QLatin1String("SOZLESMENO") && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
        contractPickStep();
        return true;
    }
    return DocumentEditorForm::eventFilter(watched, event);
}

void ReceivedServiceForm::showDocument() {
    DocumentEditorForm::showDocument();
    // showContract writes through both labels unchecked, so it is skipped while they are still
    // null.
    if (producer_)
        showContract();
}

void ReceivedServiceForm::contractPickStep() {
    const auto row = ctx_.pickers().pick(QStringLiteral("Tsozlesmelistesi"), {});
    if (row) {
        // Text set from code raises no editingFinished, so a pick has to store the number, mark
        // the change and refresh the names itself.
        editor_->header().set("SOZLESMENO", row->value(QStringLiteral("SOZLESMENO")));
        showHeaderField(QStringLiteral("SOZLESMENO"));
        editor_->markChanged();
        showContract();
    }
    focusHeader(QStringLiteral("SOZLESMENO"));
}

// The producer and the item of the header's contract; nothing for none or a number no contract has.
void ReceivedServiceForm::showContract() {
    // Stays empty when the query fails, so both labels are then cleared instead of keeping the
    // previous contract's names.
    std::optional<ContractNames> contract;
    try {
        contract = findContractNames(editor_->database(), editor_->login().company,
                                     editor_->header().num("SOZLESMENO"));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    producer_->setText(contract ? QStringLiteral("Müstahasil Adı :") + contract->producer : QString());
    item_->setText(contract ? QStringLiteral("Mal Adı :") + contract->item : QString());
}

}  // namespace zitra::documents
