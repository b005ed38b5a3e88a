/*
 * Shows one prepared page at a time as an image inside a scroll area. Buttons and keys go through
 * showPage and setZoom, which clamp the new value, store it and call refresh to redraw the page
 * and its labels. Printing and PDF export hand over the whole stored report, whatever page or zoom
 * is on screen. Errors from those two reach the user through the form context's prompter.
 */
#include "report/preview_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include "report/graphic_output.h"
#include "report/page_painter.h"
#include "report/report.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/window_room.h"

namespace zitra::report {

// One page drawn on paper at the preview's zoom; the page is painted at the screen's resolution times
// the zoom, so fonts keep their sizes relative to the paper.
class PageView : public QWidget {
  public:
    explicit PageView(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("previewPage")); }

    // Paints the page once into image_; paintEvent then only copies it, so scrolling does not lay
    // out or paint the report again.
    void showPage(const PreparedReport& report, int page, double zoom) {
        // Also the path for a report without pages: the view shrinks to nothing.
        if (page < 0 || page >= int(report.pages.size())) {
            image_ = QImage();
            resize(0, 0);
            update();
            return;
        }
        // At 96 logical dpi and zoom 1.25 this is 120 dpi, so a 210 x 297 mm page becomes 992 x
        // 1403 pixels.
        const double dpi = logicalDpiX() * zoom;
        const QSizeF mm = pagePaperMm(report, page);
        image_ =
            QImage(QSize(int(mm.width() / 25.4 * dpi), int(mm.height() / 25.4 * dpi)), QImage::Format_RGB32);
        // QPainter takes an image's resolution from its dots per metre, which is how point-sized
        // fonts follow the zoom. Set them before the painter opens.
        const int dotsPerMeter = int(dpi / 0.0254);
        image_.setDotsPerMeterX(dotsPerMeter);
        image_.setDotsPerMeterY(dotsPerMeter);
        // A new QImage holds undefined pixels until it is filled.
        image_.fill(Qt::white);
        QPainter painter(&image_);
        paintPage(painter, report, page);
        painter.end();
        // The scroll area takes its range from the view's size. The explicit update covers a page
        // of equal size, where resize alone would not repaint.
        resize(image_.size());
        update();
    }

    const QImage& image() const { return image_; }

  protected:
    // An exception must not escape into Qt's event loop, so the whole body is guarded.
    void paintEvent(QPaintEvent*) override try {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    QImage image_;
};

namespace {

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Otherwise Enter in the dialog could press one of these buttons.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The context is kept by reference and must outlive the preview, a modeless one included; the
// sender is shared and the pages are owned.
ReportPreview::ReportPreview(PreparedReport report, session::FormContext& context,
                             std::shared_ptr<RawPrintSender> sender, QWidget* parent,
                             PrinterPapersLookup printerPapers)
    : QDialog(parent), report_(std::move(report)), context_(context), sender_(std::move(sender)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report_.layout.title.isEmpty() ? QStringLiteral("Önizleme") : report_.layout.title);
    view_ = new PageView(this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("previewScroll"));
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter);
    // The scroll area becomes the view's parent and deletes it.
    scroll_->setWidget(view_);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    paperLabel_ = new QLabel(this);
    paperLabel_->setObjectName(QStringLiteral("paperLabel"));
    // A text report goes to its queue as characters: it has no sheet of its own to name.
    paperLabel_->setVisible(!report_.isText());
    // The printer is asked once, here, and not on each page change. An empty lookup function or an
    // unknown printer leaves papers_ unset.
    if (!report_.isText() && printerPapers)
        papers_ = printerPapers(report_.layout.page.printerName);

    auto* first = button(QStringLiteral("|<"), QStringLiteral("firstPageButton"), this);
    auto* previous = button(QStringLiteral("<"), QStringLiteral("previousPageButton"), this);
    auto* next = button(QStringLiteral(">"), QStringLiteral("nextPageButton"), this);
    auto* last = button(QStringLiteral(">|"), QStringLiteral("lastPageButton"), this);
    auto* zoomOut = button(QStringLiteral("-"), QStringLiteral("zoomOutButton"), this);
    auto* zoomIn = button(QStringLiteral("+"), QStringLiteral("zoomInButton"), this);
    auto* print = button(QStringLiteral("Yazdır"), QStringLiteral("printButton"), this);
    auto* pdf = button(QStringLiteral("PDF"), QStringLiteral("pdfButton"), this);
    auto* close = button(QStringLiteral("Kapat"), QStringLiteral("closeButton"), this);
    ui::connect(first, &QPushButton::clicked, this, [this] { showPage(0); });
    ui::connect(previous, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    ui::connect(next, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    ui::connect(last, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    ui::connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(zoom_ / 1.25); });
    ui::connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(zoom_ * 1.25); });
    ui::connect(print, &QPushButton::clicked, this, &ReportPreview::printReport);
    ui::connect(pdf, &QPushButton::clicked, this, &ReportPreview::savePdf);
    ui::connect(close, &QPushButton::clicked, this, &QDialog::close);

    using namespace ui;
    Column{
        Row{first, previous, pageLabel_, next, last, Space{16}, zoomOut, zoomIn, Space{16}, paperLabel_, st,
            print, pdf, close},
        scroll_,
    }
        .attachTo(this);
    // A page's height where the screen has room for it, and the framed window never more than the screen: the
    // page scrolls.
    resize(QSize(900, 1000).boundedTo(ui::clientRoom(*this)));
    // Comes last because it uses the view, the labels and papers_.
    refresh();
}

// Callers may pass a page one step outside the range: with 3 pages, 3 becomes 2 and -1 becomes 0.
// The inner max keeps the clamp's bounds in order when there are no pages.
void ReportPreview::showPage(int page) {
    page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
    refresh();
}

// From 1.0, six steps in reach about 3.81 and the seventh stops at 4.0; a step out from there
// gives 3.2.
void ReportPreview::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    refresh();
}

void ReportPreview::refresh() {
    view_->showPage(report_, page_, zoom_);
    // Pages count from 0 inside and from 1 on the label; an empty report shows "0 / 0".
    pageLabel_->setText(QStringLiteral("%1 / %2").arg(pageCount() ? page_ + 1 : 0).arg(pageCount()));
    // Without the printer nothing is known of its sheets: the page's own is named.
    if (!report_.isText() && pageCount() > 0)
        paperLabel_->setText(
            paperText(fitPage(pagePaperMm(report_, page_), papers_.value_or(PrinterPapers{}))));
}

// A failure is only reported; the preview stays open, so the user can try again.
void ReportPreview::printReport() {
    if (const Outcome printed = printPrepared(report_, *sender_); !printed)
        context_.prompter().error(printed.message);
}

void ReportPreview::savePdf() {
    const QString suggested =
        (report_.layout.title.isEmpty() ? QStringLiteral("rapor") : report_.layout.title) +
        QStringLiteral(".pdf");
    const QString fileName = context_.fileDialogs().saveFileName(QStringLiteral("PDF Olarak Kaydet"),
                                                                 QStringLiteral("PDF (*.pdf)"), suggested);
    // An empty name means no file was chosen: nothing is written and no error is shown.
    if (fileName.isEmpty())
        return;
    if (const Outcome written = writePdf(report_, fileName); !written)
        context_.prompter().error(written.message);
}

void ReportPreview::keyPressEvent(QKeyEvent* event) try {
    switch (event->key()) {
        case Qt::Key_PageDown:
            showPage(page_ + 1);
            return;
        case Qt::Key_PageUp:
            showPage(page_ - 1);
            return;
        case Qt::Key_Home:
            showPage(0);
            return;
        case Qt::Key_End:
            showPage(pageCount() - 1);
            return;
        default:
            // Other keys keep the dialog's own handling, such as Escape closing it.
            QDialog::keyPressEvent(event);
    }
} catch (...) {
    ui::tellCurrentException();
}

}  // namespace zitra::report
