#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "report/dataset.h"
#include "report/outcome.h"
#include "report/paginator.h"
#include "report/prepared.h"
#include "report/report_model.h"
#include "report/text_output.h"

class QWidget;

namespace zitra::session {
class FormContext;
}

namespace zitra::report {

class ReportPreview;

// One report of a window, as the windows use it:
//
//   report::Report report;
//   if (const auto loaded = report.load("WRAPOR\\sayimfisi.prt"); !loaded)
//       return ctx.prompter().error(loaded.message);
//   report.setDataset("DATA", dataAdapter);
//   report.setDataset("raporozeti", summaryTable);
//   if (report.prepare())
//       report.showPreview(ctx, this, PreviewMode::Modeless);
//
// The same object prints (graphic: printer by name; text: raw job to a queue), writes PDF and hands the
// template to the designer. Printing never needs a preview first: it prepares when nothing is prepared.
class Report {
  public:
    // `sender` takes text jobs; null sends them through lp.
    explicit Report(std::shared_ptr<RawPrintSender> sender = nullptr);

    // Reads a template file (templatePath()); on failure the message is the file error to show and the
    // report keeps what it had.
    Outcome load(const QString& fileName);
    // Writes the template back to the file it came from (or to `fileName`).
    Outcome save(const QString& fileName = {});
    const QString& fileName() const { return fileName_; }
    void setTemplate(ReportTemplate layout) { layout_ = std::move(layout); }
    const ReportTemplate& layout() const { return layout_; }
    ReportTemplate& layout() { return layout_; }

    // The printer (graphic) or raw queue (text) by name; empty takes the default. Set after loading: a
    // load replaces them with the template's own.
    void setPrinterName(const QString& name) { layout_.page.printerName = name; }
    void setCopies(int copies) { layout_.page.copies = copies; }
    void setTextPrinterModel(const QString& model) { layout_.text.printerModel = model; }

    // The window's datasets by the names its templates use. The report does not own a dataset given by
    // reference: it must live until the report is prepared.
    void setDataset(const QString& name, const ReportDataset& dataset) { data_.add(name, dataset); }
    void setDataset(const QString& name, std::shared_ptr<const ReportDataset> dataset) {
        data_.add(name, std::move(dataset));
    }
    const DataSources& datasets() const { return data_; }

    // Lays the pages out; true when a page holds something.
    bool prepare(const PrepareOptions& options = {});
    const PreparedReport& prepared() const { return prepared_; }
    // The names the last preparation could not find (datasets, "dataset.FIELD", value names).
    QStringList missingNames() const { return prepared_.missingNames; }

    Outcome print();
    Outcome exportPdf(const QString& fileName);
    // A text report's bytes as print() sends them.
    QByteArray textJob() const;

    enum class PreviewMode { Modal, Modeless };
    // Shows the prepared pages; a modal preview returns when it is closed (and returns null), a modeless
    // one returns the window, which deletes itself when closed.
    ReportPreview* showPreview(session::FormContext& context, QWidget* parent, PreviewMode mode);

  private:
    void ensurePrepared();

    std::shared_ptr<RawPrintSender> sender_;
    ReportTemplate layout_;
    QString fileName_;
    DataSources data_;
    PreparedReport prepared_;
    bool isPrepared_ = false;
};

// Prints prepared pages where their template says: graphic to its printer, text as a raw job.
Outcome printPrepared(const PreparedReport& report, RawPrintSender& sender);

}  // namespace zitra::report
