#pragma once

#include <QDialog>
#include <memory>

#include "report/prepared.h"
#include "report/text_output.h"

class QLabel;
class QScrollArea;

namespace zitra::session {
class FormContext;
}

namespace zitra::report {

class PageView;

// The print preview: one page at a time with page navigation (buttons, PgUp/PgDn, Home/End), zoom, and
// buttons to print (where the template says) and to save a PDF. It keeps its own copy of the pages, so
// a modeless preview outlives the window that made it.
class ReportPreview : public QDialog {
    Q_OBJECT
  public:
    ReportPreview(PreparedReport report, session::FormContext& context,
                  std::shared_ptr<RawPrintSender> sender, QWidget* parent = nullptr);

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
};

}  // namespace zitra::report
