/*
 * Keeps a template, its datasets and the pages made from them in step. Loading drops the prepared
 * state, preparing fills it, and print, exportPdf and showPreview prepare first if needed. Later
 * output reuses those pages until the next load or prepare.
 */
#include "report/report.h"

#include "report/graphic_output.h"
#include "report/preview_window.h"
#include "report/template_xml.h"
#include "session/form_context.h"

namespace zitra::report {

Outcome printPrepared(const PreparedReport& report, RawPrintSender& sender) {
    const PageSetup& page = report.layout.page;
    if (!report.isText())
        return printToPrinter(report, page.printerName, page.copies);
    const QByteArray job = renderTextJob(report);
    // A copy count below 1 still sends one job. The first failure ends the loop, with earlier
    // copies already sent.
    for (int copy = 0; copy < std::max(1, page.copies); ++copy)
        if (Outcome sent = sender.send(page.printerName, job); !sent)
            return sent;
    return Outcome::success();
}

Report::Report(std::shared_ptr<RawPrintSender> sender)
    : sender_(sender ? std::move(sender) : std::make_shared<LpRawSender>()) {}

Outcome Report::load(const QString& fileName) {
    // Read into a local so that a failed load leaves the current template and pages untouched.
    ReportTemplate loaded;
    Outcome outcome = loadTemplateFile(fileName, loaded);
    if (!outcome)
        return outcome;
    layout_ = std::move(loaded);
    fileName_ = fileName;
    isPrepared_ = false;
    return outcome;
}

Outcome Report::save(const QString& fileName) {
    const QString target = fileName.isEmpty() ? fileName_ : fileName;
    Outcome outcome = saveTemplateFile(target, layout_);
    // The new name is kept only once the file is written.
    if (outcome)
        fileName_ = target;
    return outcome;
}

bool Report::prepare(const PrepareOptions& options) {
    prepared_ = prepareReport(layout_, data_, options);
    isPrepared_ = true;
    return prepared_.hasContent();
}

void Report::ensurePrepared() {
    if (!isPrepared_)
        prepare();
}

Outcome Report::print() {
    ensurePrepared();
    // Printer and copies may have been set after preparing.
    prepared_.layout.page.printerName = layout_.page.printerName;
    prepared_.layout.page.copies = layout_.page.copies;
    return printPrepared(prepared_, *sender_);
}

Outcome Report::exportPdf(const QString& fileName) {
    ensurePrepared();
    return writePdf(prepared_, fileName);
}

// Being const, it cannot prepare: unprepared or graphic reports give an empty array.
QByteArray Report::textJob() const {
    return isPrepared_ && prepared_.isText() ? renderTextJob(prepared_) : QByteArray();
}

ReportPreview* Report::showPreview(session::FormContext& context, QWidget* parent, PreviewMode mode) {
    ensurePrepared();
    // Must precede the preview's construction, which copies prepared_; later changes here do not
    // reach an open preview.
    prepared_.layout.page.printerName = layout_.page.printerName;
    prepared_.layout.page.copies = layout_.page.copies;
    auto* preview = new ReportPreview(prepared_, context, sender_, parent);
    if (mode == PreviewMode::Modal) {
        // Through the run's dialog runner, so a test scripts the preview instead of blocking on it.
        context.dialogs().run(*preview);
        delete preview;
        return nullptr;
    }
    // From here the window deletes itself on closing, so the caller must not delete it.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    return preview;
}

}  // namespace zitra::report
