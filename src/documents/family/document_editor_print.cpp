// The editor's print and template design.
#include "db/db_error.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/invoice_print.h"
#include "report_designer/report_designer.h"
#include "session/form_context.h"

namespace zitra::documents {

// The document goes through slipPrint first, and the output is chosen only once that is done. A
// result that is not done may carry a message, a field to focus, both or neither.
void DocumentEditorForm::slipPrintStep() {
    CommandResult result;
    try {
        result = documents::slipPrint(*editor_, ctx_.prompter());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (!result.done()) {
        if (!result.message.isEmpty())
            ctx_.prompter().information(result.message);
        if (!result.field.isEmpty())
            focusHeader(result.field);
        return;
    }
    const InvoiceOutput output = documentOutput(*editor_);
    if (output == InvoiceOutput::None)
        return;
    // The report belongs to this step and is handed on by reference. The preview is therefore
    // opened as modal: one that outlived the call would refer to a destroyed report.
    report::Report report;
    if (const report::Outcome prepared = prepareInvoice(report, output, *editor_); !prepared) {
        ctx_.prompter().error(prepared.message);
        return;
    }
    // A graphic output is previewed even without prepared content; any other output with nothing
    // prepared ends here without a preview.
    if (output == InvoiceOutput::Graphic || report.prepared().hasContent())
        printPreparedInvoice(report);
}

void DocumentEditorForm::printPreparedInvoice(report::Report& report) {
    report.showPreview(ctx_, this, report::Report::PreviewMode::Modal);
}

// Picks the output with documentOutput, as printing does, so the design follows the same choice.
// Where printing quietly stops for a document with no output, this command tells the user.
void DocumentEditorForm::templateDesignStep() {
    const InvoiceOutput output = documentOutput(*editor_);
    if (output == InvoiceOutput::None) {
        ctx_.prompter().information(QString::fromUtf8(kNoInvoiceOutputMessage));
        return;
    }
    report_designer::openReportDesigner(ctx_, documentDesignFile(*editor_, output), invoiceSources(*editor_),
                                        this, report_designer::DesignerMode::Modeless,
                                        report_designer::MissingTemplate::ReportError);
}

}  // namespace zitra::documents
