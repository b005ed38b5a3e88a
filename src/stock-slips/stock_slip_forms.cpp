/*
 * Registers the windows for stock slips and transfers and gives them one common window class on
 * top of the family's editor form. Each registration pairs a class name with a factory for the
 * editor, and stockSlipsForm wraps whichever editor comes out of it. The window holds no line data
 * of its own: a command changes the editor's lines through a free function, and the grid and
 * footer are then refreshed from the editor.
 */
#include "stock-slips/stock_slip_forms.h"

#include <QTableView>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/member_registration.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/prompter.h"
#include "shell/command_run.h"
#include "stock-slips/count_lines.h"
#include "stock-slips/stock_slip.h"
#include "stock-slips/stock_slip_list.h"
#include "stock-slips/stock_tools.h"
#include "stock-slips/transfer_editor.h"

namespace zitra::stock_slips {

using documents::EditorCommand;

namespace {

// The family's window with what the stock slips add: the tools that fill the lines, "Temizle ve Yeni", and
// an emptied "Belge No" of a transfer taking back the number the window holds.
class StockSlipsForm : public documents::DocumentEditorForm {
  public:
    using DocumentEditorForm::DocumentEditorForm;

  protected:
    void headerUpsertStep() override {
        // The cast gives null for a stock slip, so only a transfer gets its number back. This
        // happens before the base step so that the step works with a number and not with an empty
        // field.
        if (auto* transfer = dynamic_cast<TransferEditor*>(editor_.get());
            transfer && transfer->header().isEmpty("FATNO")) {
            transfer->header().set("FATNO", transfer->currentNumber());
            showHeaderField(QStringLiteral("FATNO"));
        }
        DocumentEditorForm::headerUpsertStep();
        // Shown again so that the field matches whatever number the editor holds after the step.
        showHeaderField(QStringLiteral("FATNO"));
    }

    void memberCommandStep(EditorCommand command) override {
        // "Temizle ve Yeni": the screen is dropped without a question for a new slip.
        if (command == EditorCommand::ClearAndNew) {
            editor_->close();
            newDocumentAfterCommand();
            return;
        }
        if (command == EditorCommand::EmptyLabels) {
            shell::openLabelScreen(ctx_, QStringLiteral("Tbarkod"),
                                   {&session::TSirketBilgileri::LabelKindBarcode});
            return;
        }
        const QModelIndex at = grid()->currentIndex();
        // Taken before the tool runs, as the tool may remove this very line. With no current cell
        // the row is -1, which fillFromStocks treats as no line to remove.
        const int row = at.isValid() ? at.row() : -1;
        documents::CommandResult result;
        if (command == EditorCommand::CountLines)
            result = linesFromCount(*editor_, row);
        else if (command == EditorCommand::TakeStocks)
            result = fillFromStocks(*editor_, StockTool::TakeStocks, row);
        else if (command == EditorCommand::ZeroStocks)
            result = fillFromStocks(*editor_, StockTool::ZeroStocks, row);
        else if (command == EditorCommand::CarryOver)
            result = fillFromStocks(*editor_, StockTool::CarryOver, row);
        else
            return;
        // A slip with too many lines is refused with an empty message and the user sees nothing,
        // while a failed query brings the text of the database error.
        if (!result.done()) {
            if (!result.message.isEmpty())
                ctx_.prompter().error(result.message);
            return;
        }
        // The tools change the lines behind the model, so it has to reload before its row count is
        // used to place the cursor on the last line.
        linesModel()->reload();
        showFooter();
        if (linesModel()->rowCount() > 0)
            grid()->setCurrentIndex(linesModel()->index(linesModel()->rowCount() - 1, 0));
    }
};

QWidget* stockSlipsForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                        const session::UGFatura_& request) {
    // The window takes over the editor, so the two live and end together.
    return new StockSlipsForm(ctx, std::move(editor), request);
}

// Both transfers share one document type and differ in class name and screen. The factory runs
// later, when a window opens, so it captures the screen by value.
void registerTransfer(session::FormRegistry& registry, TransferScreen screen, const char* className) {
    documents::registerDocumentEditor(
        registry, QString::fromLatin1(className), kTransferType,
        [screen](db::Database& db, documents::EditorLogin who) {
            return std::make_unique<TransferEditor>(db, screen, std::move(who));
        },
        stockSlipsForm);
}

}  // namespace

void registerStockSlipForms(session::FormRegistry& registry) {
    registerStockSlipList(registry);
    registerTransfer(registry, TransferScreen::Warehouse, kWarehouseTransferClass);
    registerTransfer(registry, TransferScreen::Branch, kBranchTransferClass);
    // One window class for the eight kinds: the request names the kind (an entry slip when it names none).
    std::vector<double> types{224.0};
    // 224 already stands first as the kind for a request that names none, and the loop skips it to
    // avoid a second registration. The result is 224, 219, 229, 232, 225, 226, 227, 228.
    for (const StockSlipKind& kind : stockSlipKinds())
        if (kind.type != types.front())
            types.push_back(kind.type);
    documents::registerTypedDocumentEditor(
        registry, QString::fromLatin1(kStockSlipClass), std::move(types),
        [](db::Database& db, double type, documents::EditorLogin who) {
            return std::make_unique<StockSlipEditor>(db, type, std::move(who));
        },
        stockSlipsForm);
}

}  // namespace zitra::stock_slips
