#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "report/paper_fit.h"
#include "report/prepared.h"
#include "report/text_output.h"

class QLabel;
class QScrollArea;

namespace zitra::session {
class FormContext;
}

namespace zitra::report {

class PageView;

// The sheets of a printer by its name (empty: the default one); none when there is no such printer.
using PrinterPapersLookup = std::function<std::optional<PrinterPapers>(const QString& printerName)>;

// The print preview: one page at a time with page navigation (buttons, PgUp/PgDn, Home/End), zoom, and
// buttons to print (where the template says) and to save a PDF. It keeps its own copy of the pages, so
// a modeless preview outlives the window that made it. A graphic report's preview names the sheet the shown
// page will print on at the report's printer ("paperLabel"), shrunk and turned where the printer has no sheet
// of the page's size.
class ReportPreview : public QDialog {
    Q_OBJECT
  public:
    ReportPreview(PreparedReport report, session::FormContext& context,
                  std::shared_ptr<RawPrintSender> sender, QWidget* parent = nullptr,
                  PrinterPapersLookup printerPapers = systemPrinterPapers);

    int pageCount() const { return int(report_.pages.size()); }
    // The pages shown, as prepared.
    const PreparedReport& prepared() const { return report_; }
    int currentPage() const { return page_; }  // from 0
    double zoom() const { return zoom_; }
    void showPage(int page);
    void setZoom(double zoom);
    void printReport();
    void savePdf();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void refresh();

    PreparedReport report_;
    session::FormContext& context_;
    std::shared_ptr<RawPrintSender> sender_;
    int page_ = 0;
    double zoom_ = 1.0;
    PageView* view_;
    QScrollArea* scroll_;
    QLabel* pageLabel_;
    QLabel* paperLabel_;
    std::optional<PrinterPapers> papers_;
};

}  // namespace zitra::report
