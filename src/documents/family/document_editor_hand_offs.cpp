// The editor's commands that hand the work to another window.
#include <QTableView>

#include "db/db_error.h"
#include "documents/family/bring_in_picker.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/invoice_cost.h"
#include "documents/family/lines_model.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/picker_records.h"
#include "shell/command_requests.h"
#include "shell/command_run.h"
#include "stock/stock_pick_list.h"

namespace zitra::documents {

void DocumentEditorForm::handOffStep(const HandOff& handOff) {
    const QByteArray className = handOff.className.toLatin1();
    const auto currentLine = [this]() -> const DocRow* {
        const QModelIndex at = grid_->currentIndex();
        const bool onLine = at.isValid() && at.row() < int(editor_->lines().size());
        return onLine ? &editor_->lines()[std::size_t(at.row())] : nullptr;
    };
    switch (handOff.kind) {
        case HandOffKind::Slip:
            // A new slip the user fills in, not one for this document's account.
            shell::runCommand(ctx_,
                              {shell::ActionKind::NewSlip, className.constData(), int(handOff.slipType)});
            return;
        case HandOffKind::StockCard:
            shell::runCommand(ctx_, {shell::ActionKind::StockCardNew, className.constData()});
            return;
        case HandOffKind::StockCardChange: {
            // The line keeps its price: a changed card price reaches it when its code is entered again.
            const DocRow* line = currentLine();
            ctx_.sirketBilgileri().ScaleItemCard = 0;
            ctx_.forms().open(
                handOff.className,
                stock::stockCardRequest(line ? line->text("MALKODU") : QString(), QStringLiteral("change")));
            return;
        }
        case HandOffKind::StockMovements: {
            const DocRow* line = currentLine();
            ctx_.sirketBilgileri().StockCodeHandoff = line ? line->text("MALKODU") : QString();
            ctx_.sirketBilgileri().StockNameHandoff = line ? line->text("MALADI") : QString();
            ctx_.forms().open(handOff.className);
            return;
        }
        case HandOffKind::Labels: {
            shell::LabelScreenRequest request;
            request.source = this;
            request.lines = [window = QPointer<DocumentEditorForm>(this)] {
                std::vector<QVariantMap> lines;
                if (window)
                    for (const DocRow& line : window->editor().lines()) lines.push_back(line.toMap());
                return lines;
            };
            shell::openLabelScreen(ctx_, handOff.className, handOff.flags, request);
            return;
        }
        case HandOffKind::BringIn:
            bringInStep(handOff);
            return;
        case HandOffKind::Window:
            ctx_.forms().open(handOff.className);
            return;
        case HandOffKind::AccountSlip: {
            const DocRow& header = editor_->header();
            session::PaymentHandOff handed;
            handed.slip.FISTUR = handOff.slipType;
            handed.slip.SourceFISTUR = handOff.slipType;
            handed.FIRKOD = header.num("FIRKOD");
            handed.FIRADI = header.text("FIRMAADI");
            if (handOff.handsTotal) {
                handed.TUTAR = editor_->totalsCalc().grandTotal;
                handed.DOVIZTUTAR = handed.TUTAR;
            }
            ctx_.forms().open(handOff.className, std::any(handed));
            return;
        }
        case HandOffKind::InvoiceCost:
            ctx_.forms().open(handOff.className, invoiceCost(*editor_));
            return;
        case HandOffKind::SerialNumbers: {
            const DocRow* line = currentLine();
            if (!line || line->num("MIKTAR") == 0) {
                ctx_.prompter().warning(
                    QStringLiteral("Ürün seri numarası girmek için miktarını girmeniz gerek!"));
                return;
            }
            const DocRow& header = editor_->header();
            session::UGFaturaSeriNo_ request;
            request.FISTUR = editor_->profile().type;
            request.ALISFISTAR = header.value("FISTAR").toDate();
            request.ALISFIRKOD = header.num("FIRKOD");
            request.ALISFIRMAADI = header.text("FIRMAADI");
            request.MALKODU = line->text("MALKODU");
            request.MALADI = line->text("MALADI");
            request.MIKTAR = line->num("MIKTAR");
            request.ALISFATNO = line->num("FATNO");
            request.ALISSIRA = line->num("SIRA");
            ctx_.forms().open(handOff.className, request);
            return;
        }
    }
}

void DocumentEditorForm::bringInStep(const HandOff& handOff) {
    const DocRow& header = editor_->header();
    BringInRequest picker;
    session::UGFatura_& request = picker.request;
    request.OpenExisting = false;
    request.FISNO = header.num("FISNO");
    request.FISTUR = editor_->profile().type;
    // The picker lists the kind of documents this window was opened to invoice.
    request.SourceFISTUR =
        request_.SourceFISTUR != 0 ? request_.SourceFISTUR : editor_->profile().bringInSource;
    request.FATNO = header.num("FATNO");
    request.FISTAR = header.value("FISTAR").toDate();
    request.ACIKLAMA = header.text("ACIKLAMA");
    request.FromStatement = 0;
    request.FIRKOD = header.num("FIRKOD");
    request.FIRMAADI = header.text("FIRMAADI");
    picker.target = this;
    std::optional<QVariantMap> answer;
    try {
        answer = ctx_.forms().pick(handOff.className, picker);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    if (answer)
        lastBringIn_ = bringInOutcome(*answer);
    // Whatever the picker answered, the lines and the footer are shown again from the first line.
    lines_->reload();
    showFooter();
    showHeaderField(QStringLiteral("ACIKLAMA"));
    if (lines_->rowCount() > 0)
        grid_->setCurrentIndex(lines_->index(0, std::max(0, grid_->currentIndex().column())));
}

}  // namespace zitra::documents
