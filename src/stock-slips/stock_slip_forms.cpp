#include "stock-slips/transfer_forms.h"

#include <QTableView>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/member_registration.h"
#include "session/form_context.h"
#include "session/prompter.h"
#include "stock-slips/count_lines.h"
#include "stock-slips/transfer_editor.h"

namespace zitra::stock_slips {

namespace {

// The family's window with what a transfer adds: the count table's lines, and an emptied "Belge No" taking
// back the number the window holds.
class TransferForm : public documents::DocumentEditorForm {
  public:
    using DocumentEditorForm::DocumentEditorForm;

  protected:
    void headerUpsertStep() override {
        auto& transfer = static_cast<TransferEditor&>(*editor_);
        if (transfer.header().isEmpty("FATNO")) {
            transfer.header().set("FATNO", transfer.currentNumber());
            showHeaderField(QStringLiteral("FATNO"));
        }
        DocumentEditorForm::headerUpsertStep();
        showHeaderField(QStringLiteral("FATNO"));
    }

    void memberCommandStep(const QString& command) override {
        if (command != QLatin1String("countLines"))
            return;
        const QModelIndex at = grid()->currentIndex();
        const documents::CommandResult result = linesFromCount(*editor_, at.isValid() ? at.row() : -1);
        if (!result.done()) {
            if (!result.message.isEmpty())
                ctx_.prompter().error(result.message);
            return;
        }
        linesModel()->reload();
        showFooter();
        if (linesModel()->rowCount() > 0)
            grid()->setCurrentIndex(linesModel()->index(linesModel()->rowCount() - 1, 0));
    }
};

void registerTransfer(session::FormRegistry& registry, TransferScreen screen, const char* className) {
    documents::registerDocumentEditor(
        registry, QString::fromLatin1(className), kTransferType,
        [screen](db::Database& db, documents::EditorLogin who) {
            return std::make_unique<TransferEditor>(db, screen, std::move(who));
        },
        [](session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
           const session::UGFatura_& request) { return new TransferForm(ctx, std::move(editor), request); });
}

}  // namespace

void registerTransferForms(session::FormRegistry& registry) {
    registerTransfer(registry, TransferScreen::Warehouse, kWarehouseTransferClass);
    registerTransfer(registry, TransferScreen::Branch, kBranchTransferClass);
}

}  // namespace zitra::stock_slips
