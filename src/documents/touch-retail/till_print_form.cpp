/*
 * Sends a prepared report to the printer, after an optional choice of printer, and shows the
 * message of a failed print.
 */
#include "documents/touch-retail/till_print_form.h"

#include "report/printer_choice.h"
#include "report/report.h"
#include "session/form_context.h"

namespace zitra::documents {

void TillPrintForm::printPreparedInvoice(report::Report& report) {
    if (choosesPrinter()) {
        const auto chosen = report::choosePrinter(ctx_.dialogs(), this, report.layout().page.printerName);
        // A cancelled choice prints nothing.
        if (!chosen)
            return;
        report.setPrinterName(*chosen);
    }
    // Without a setPrinter call printer_ is empty and the report prints itself.
    const report::Outcome printed = printer_ ? printer_(report) : report.print();
    if (!printed)
        ctx_.prompter().error(printed.message);
}

}  // namespace zitra::documents
