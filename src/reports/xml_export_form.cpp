/*
 * Lets the user narrow stock documents by a date range and an account range, shows them in one
 * table with the current document's lines in a second, and exports them as XML. Listing and export
 * share one path: request() reads the fields at that moment, list() stores the query's result in
 * listed_, and both tables are filled from it. A row number of the documents table serves as the
 * index into listed_, so the two have to be replaced together and stay in the same order. Keys,
 * buttons and the account pick list lead into these same methods.
 */
#include "reports/xml_export_form.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "card_form/number_keys.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::reports {

namespace {

// A column name serves twice, as the heading and as the key into the row's map. A key the map
// lacks yields an invalid QVariant, which goes through exportedValueText() like any other value.
void fillExportTable(QTableWidget* table, const QStringList& columns, const std::vector<QVariantMap>& rows) {
    // clear() removes items and headings but keeps the table's size, so both counts are set anew
    // afterwards.
    table->clear();
    table->setColumnCount(int(columns.size()));
    table->setHorizontalHeaderLabels(columns);
    table->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < columns.size(); ++c)
            table->setItem(r, c,
                           new QTableWidgetItem(exportedValueText(rows[std::size_t(r)].value(columns[c]))));
}

}  // namespace

XmlExportForm::XmlExportForm(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ctx_(ctx),
      fromDate_(new ui::DateBox),
      toDate_(new ui::DateBox),
      accountFrom_(new QLineEdit),
      accountTo_(new QLineEdit),
      documents_(new QTableWidget),
      lines_(new QTableWidget) {
    setWindowTitle(QStringLiteral("İki Tarih Arası Detaylı Satış Raporu"));
    setObjectName(QString::fromLatin1(kXmlExportClass));
    fromDate_->setObjectName(QStringLiteral("fromDate"));
    toDate_->setObjectName(QStringLiteral("toDate"));
    session::tellRefusedDates(ctx_.prompter(), {fromDate_, toDate_});
    // The filter gives the date boxes their Enter handling in eventFilter().
    for (ui::DateBox* date : {fromDate_, toDate_}) {
        date->installEventFilter(this);
    }
    accountFrom_->setObjectName(QStringLiteral("Edit6"));
    accountTo_->setObjectName(QStringLiteral("Edit7"));
    for (QLineEdit* account : {accountFrom_, accountTo_}) {
        account->setMaxLength(9);
        card_form::installNumberKeys(account, ctx_.prompter());
        ui::showFocusInSkyBlue(account);
        account->installEventFilter(this);
    }
    documents_->setObjectName(QStringLiteral("documents"));
    lines_->setObjectName(QStringLiteral("lines"));
    for (QTableWidget* table : {documents_, lines_}) {
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    auto* listButton = new QPushButton(QStringLiteral("Listele"));
    listButton->setObjectName(QStringLiteral("Listele"));
    auto* exportButton = new QPushButton(QStringLiteral("XML Aktar"));
    exportButton->setObjectName(QStringLiteral("XMLAktar"));
    auto* closeButton = new QPushButton(QStringLiteral("Çıkış"));
    closeButton->setObjectName(QStringLiteral("Cikis"));
    using namespace ui;
    Column{Row{"Tarih  Aralığı", fromDate_, toDate_, "Kullanıcı ", accountFrom_, accountTo_, st, listButton,
               exportButton, closeButton},
           documents_, lines_}
        .attachTo(this);
    ui::connect(listButton, &QPushButton::clicked, this, [this] { list(); });
    ui::connect(exportButton, &QPushButton::clicked, this, [this] { exportXml(); });
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Of the signal's arguments the handler takes just the new current row, which is -1 when no
    // cell is current; showLines() then empties the lower table.
    ui::connect(documents_, &QTableWidget::currentCellChanged, this, [this](int row) { showLines(row); });
}

// Both dates go back to today at each show event, not just the first, while the account fields
// keep their text. The exception is caught here so that it does not travel through Qt's event
// dispatch.
void XmlExportForm::showEvent(QShowEvent* event) try {
    QWidget::showEvent(event);
    const QDate today = ctx_.clock().today();
    fromDate_->setDate(today);
    toDate_->setDate(today);
    fromDate_->setFocus();
} catch (...) {
    ui::tellCurrentException();
}

// For a watched object that is no QLineEdit the cast gives null, which equals neither account
// field, so isAccount is false.
bool XmlExportForm::eventFilter(QObject* watched, QEvent* event) try {
    auto* account = qobject_cast<QLineEdit*>(watched);
    const bool isAccount = account == accountFrom_ || account == accountTo_;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Moving the focus does not consume the key: control goes on to the base filter, and
            // the watched field still receives the Enter.
            if (watched == fromDate_)
                toDate_->setFocus();
            else if (watched == accountFrom_)
                accountTo_->setFocus();
        }
    }
    // The cast to QKeyEvent stands behind the && so that a double-click, which is no key event, is
    // not read as one.
    const bool picks =
        isAccount &&
        ((ui::isOwnKeyRelease(watched, event) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) ||
         event->type() == QEvent::MouseButtonDblClick);
    if (picks) {
        // A cancelled pick leaves the field as it was. The code passes through a whole number, so
        // a text "00120" is entered as "120".
        if (const auto row = ctx_.pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {}))
            account->setText(QString::number(row->value(QStringLiteral("FIRKOD")).toLongLong()));
        account->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// F3 and F4 arrive here when the focused child leaves them unaccepted, since Qt then offers the
// key to the parent.
void XmlExportForm::keyPressEvent(QKeyEvent* event) try {
    if (event->key() == Qt::Key_F3)
        list();
    else if (event->key() == Qt::Key_F4)
        exportXml();
    else
        QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

// The values fill XmlExportRequest by position; swapping the two dates or the two accounts would
// still compile.
XmlExportRequest XmlExportForm::request() const {
    return {ctx_.sirketBilgileri().SIRKOD, fromDate_->date(), toDate_->date(), accountFrom_->text(),
            accountTo_->text()};
}

// The query finishes before listed_ is assigned, so if it throws, the former listing and both
// tables stay as they were.
void XmlExportForm::list() {
    listed_ = exportedDocuments(*ctx_.database(), request());
    std::vector<QVariantMap> headers;
    for (const ExportedDocument& document : listed_) headers.push_back(document.header);
    fillExportTable(documents_, exportedDocumentColumns(), headers);
    // No row is made current here, so the first document's lines are shown by a direct call; -1
    // clears the lines of an earlier listing.
    showLines(listed_.empty() ? -1 : 0);
}

// The sign is tested before the conversion to size_t, where -1 would become a huge index. Any row
// outside listed_ gives an empty table that still has its headings.
void XmlExportForm::showLines(int row) {
    fillExportTable(
        lines_, exportedLineColumns(),
        row >= 0 && row < int(listed_.size()) ? listed_[std::size_t(row)].lines : std::vector<QVariantMap>{});
}

void XmlExportForm::exportXml() {
    const QString chosen = ctx_.fileDialogs().saveFileName(
        QStringLiteral("XML Aktar"), QStringLiteral("XML (*.xml)"), QStringLiteral("satislar"));
    // An empty name means no file was chosen; returning here leaves the current listing untouched.
    if (chosen.isEmpty())
        return;
    // What is written is what the filters select now, listed or not.
    list();
    // An empty result means success, which is not announced; a text is shown as the error.
    if (const QString failure = writeXmlExport(listed_, chosen); !failure.isEmpty())
        ctx_.prompter().error(failure);
}

void registerXmlExport(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kXmlExportClass),
        [](session::FormContext& ctx) -> QWidget* { return new XmlExportForm(ctx); },
        session::Opening::Maximised);
}

}  // namespace zitra::reports
