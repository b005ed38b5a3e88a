/*
 * Lets the user pick an invoice kind and a date or number range, then runs the bulk print over it.
 * The constructor builds the widgets, lays them out and wires the signals; the choice between the
 * two range modes lives in the radio buttons alone and is read again whenever it is needed.
 * Pressing the print button gathers the boxes into a BulkPrintRequest and passes it to
 * runBulkPrint together with a callback that previews or prints each report. The outcome comes
 * back as one result, from which at most one message is shown after the run.
 */
#include "reports/bulk_invoice_print_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "format/number_text.h"
#include "reports/bulk_invoice_print.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::reports {

BulkInvoicePrintForm::BulkInvoicePrintForm(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      kind_(new QComboBox),
      byDate_(new QRadioButton(QStringLiteral("Tarih Aralığına Göre"))),
      byNumber_(new QRadioButton(QStringLiteral("Fatura Numarasına Göre"))),
      fromDate_(new ui::DateBox),
      toDate_(new ui::DateBox),
      fromNumber_(new QLineEdit),
      toNumber_(new QLineEdit) {
    setWindowTitle(QStringLiteral("Toplu Fatura Yazdırma"));
    setObjectName(QString::fromLatin1(kBulkInvoicePrintClass));
    kind_->setObjectName(QStringLiteral("kind"));
    for (const BulkInvoiceKind& kind : bulkInvoiceKinds())
        kind_->addItem(QString::fromUtf8(kind.caption), kind.type);
    byDate_->setObjectName(QStringLiteral("byDate"));
    byNumber_->setObjectName(QStringLiteral("byNumber"));
    byDate_->setChecked(true);
    // The group makes the two choices exclusive, so checking one always unchecks the other.
    auto* choice = new QButtonGroup(this);
    choice->addButton(byDate_);
    choice->addButton(byNumber_);
    fromDate_->setObjectName(QStringLiteral("fromDate"));
    toDate_->setObjectName(QStringLiteral("toDate"));
    session::tellRefusedDates(ctx_.prompter(), {fromDate_, toDate_});
    fromNumber_->setObjectName(QStringLiteral("fromNumber"));
    toNumber_->setObjectName(QStringLiteral("toNumber"));
    // At most 13 digits pass, and an empty box is accepted too, which print() fills in. The
    // largest value, 9999999999999, fits a qint64 and is still exact as a double.
    for (QLineEdit* number : {fromNumber_, toNumber_}) {
        number->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,13}")), number));
        number->setMaxLength(13);
    }
    auto* printButton = new QPushButton(QStringLiteral("Yazdır"));
    printButton->setObjectName(QStringLiteral("Yazdir"));
    auto* closeButton = new QPushButton(QStringLiteral("Çıkış"));
    closeButton->setObjectName(QStringLiteral("Cikis"));
    auto* dateLabel = new QLabel(QStringLiteral("Tarih Aralığı"));
    dateLabel->setObjectName(QStringLiteral("dateLabel"));
    auto* numberLabel = new QLabel(QStringLiteral("Fatura No Aralığı"));
    numberLabel->setObjectName(QStringLiteral("numberLabel"));
    using namespace ui;
    Column{Form{"Fatura Türü", kind_}, Row{byDate_, byNumber_}, Row{dateLabel, fromDate_, toDate_},
           Row{numberLabel, fromNumber_, toNumber_}, Row{st, printButton, closeButton}}
        .attachTo(this);
    // Listening to one button is enough: in an exclusive pair byDate_ also toggles when byNumber_
    // is picked.
    ui::connect(byDate_, &QRadioButton::toggled, this, [this] { showRangeFields(); });
    ui::connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // The unused range is hidden before the size is taken. A layout leaves hidden widgets out of
    // its size hint, so the window is fixed at the height of one range row instead of two.
    showRangeFields();
    setFixedSize(sizeHint());
}

// Both dates go back to today on every show event, so a typed date range does not outlast hiding
// and showing the window. The function-level try keeps an exception from the clock or the boxes
// from escaping into Qt's event loop.
void BulkInvoicePrintForm::showEvent(QShowEvent* event) try {
    QWidget::showEvent(event);
    const QDate today = ctx_.clock().today();
    fromDate_->setDate(today);
    toDate_->setDate(today);
} catch (...) {
    ui::tellCurrentException();
}

// Shows the boxes and label of the chosen mode and hides the other pair. The labels are looked up
// by the object names given in the constructor, so a name changed there must change here too, or
// findChild returns null.
void BulkInvoicePrintForm::showRangeFields() {
    const bool byDate = byDate_->isChecked();
    for (QWidget* field : {fromDate_, toDate_}) field->setVisible(byDate);
    for (QWidget* field : {fromNumber_, toNumber_}) field->setVisible(!byDate);
    findChild<QLabel*>(QStringLiteral("dateLabel"))->setVisible(byDate);
    findChild<QLabel*>(QStringLiteral("numberLabel"))->setVisible(!byDate);
}

// The hidden mode's boxes are read as well, and byNumber tells runBulkPrint which range counts.
void BulkInvoicePrintForm::print() {
    // Empty bounds are written into the boxes themselves, so the user sees the widest range, 0 to
    // 9999999999999, that the run used.
    if (fromNumber_->text().isEmpty())
        fromNumber_->setText(QStringLiteral("0"));
    if (toNumber_->text().isEmpty())
        toNumber_->setText(QStringLiteral("9999999999999"));
    BulkPrintRequest request;
    request.company = ctx_.sirketBilgileri().SIRKOD;
    request.type = kind_->currentData().toInt();
    request.byNumber = byNumber_->isChecked();
    request.from = fromDate_->date();
    request.to = toDate_->date();
    // The fields take digits alone.
    request.numberFrom = qlonglong(format::parseNumber(fromNumber_->text()).value_or(0));
    request.numberTo = qlonglong(format::parseNumber(toNumber_->text()).value_or(0));
    db::Database& db = *ctx_.database();
    const documents::InvoiceOutput output = documents::companyInvoiceOutput(db, request.company);
    // The callback runs inside runBulkPrint, while this form is alive, so capturing this and
    // handing over printer_ is enough. A failing Outcome from the printer ends the run; the
    // preview branch always reports success.
    const BulkPrintResult result =
        runBulkPrint(db, request, output, [this](report::Report& report, documents::InvoiceOutput how) {
            if (how == documents::InvoiceOutput::Graphic)
                return printer_(report);
            // The next invoice follows when the user closes this one's preview.
            report.showPreview(ctx_, this, report::Report::PreviewMode::Modal);
            return report::Outcome::success();
        });
    // An empty selection gets its own notice; otherwise a message appears only when the run
    // stopped on a failure, and a complete run ends silently.
    if (result.selected == 0)
        ctx_.prompter().information(
            QStringLiteral("Belirtilen Kriterlere Uygun Fatura/Faturalar Bulunamadı!"));
    else if (!result.failure.isEmpty())
        ctx_.prompter().error(result.failure);
}

// Binds the class name to a factory, so the form is built anew for each call, without a parent.
void registerBulkInvoicePrint(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kBulkInvoicePrintClass),
        [](session::FormContext& ctx) -> QWidget* { return new BulkInvoicePrintForm(ctx); });
}

}  // namespace zitra::reports
