/*
 * Runs the window that lists one cash box's movements over a date range and prints, designs or
 * exports the result. A listing checks the typed code, passes company, local currency, box and
 * dates to buildCashStatement and puts the returned rows into the model behind the grid. Printing
 * and the designer read that same model, so they work from the last successful listing and not
 * from the fields as they stand now. The event filter fills the box's name from its code and
 * carries Enter from the first date to the list button. The grid's layout is restored on
 * construction and saved on close.
 */
#include "cash/cash_statement_form.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "browse/browse_declaration.h"
#include "browse/keyed_actions.h"
#include "browse/rows_model.h"
#include "card_form/number_keys.h"
#include "cash/cash_statement.h"
#include "db/db_error.h"
#include "export/export_question.h"
#include "format/number_text.h"
#include "report/handed_sources.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/grid_layout_store.h"
#include "report_form/listing_guard.h"
#include "report_form/rows_dataset.h"
#include "session/date_refusal.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::cash {

namespace {

using text::s;

// Shared by print, design and handedTemplates, so that what is designed is also what gets printed.
const QString kTemplate = QStringLiteral("WRAPOR\\KasaHesapEkstresi.fr3");
// The constructor restores the grid layout under this name and closeEvent saves it under the same
// one; layouts stored under another name are no longer found.
const QString kIni = QStringLiteral("Tkasahesapeks.INI");

// These names must match the keys list() puts into variables_: the dataset is given the field
// names separately from the rows.
QStringList variableFields() {
    return {QStringLiteral("KasaKodu"), QStringLiteral("KasaAdi"), QStringLiteral("Tarih1"),
            QStringLiteral("Tarih2")};
}

QPushButton* commandButton(QWidget* parent, const QString& text, const QString& name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// The order of building matters: the columns are filled before the model is made from them, and
// the model is set before the grid layout is restored.
CashStatementForm::CashStatementForm(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), columns_(std::make_unique<browse::BrowseDeclaration>()) {
    setObjectName(QStringLiteral("Tkasahesapeks"));
    setWindowTitle(s("Kasa Hesap Ekstresi"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString amount = QStringLiteral("###,##0.#0");
    // list() uses a field's position in this list as its grid column number, so the two orders
    // have to stay the same.
    columns_->columns = {{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                         {QStringLiteral("NO"), QStringLiteral("Belge No")},
                         {QStringLiteral("ACIKLAMA"), s("Açıklama")},
                         {QStringLiteral("CARI"), s("Hesap Adı")},
                         {QStringLiteral("ISLEM"), s("İşlem Tipi")},
                         {QStringLiteral("BORC"), QStringLiteral("Giren Tutar"), amount},
                         {QStringLiteral("ALACAK"), s("Çıkan Tutar"), amount},
                         {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), amount},
                         {QStringLiteral("DURUM"), QStringLiteral("B/A")},
                         {QStringLiteral("DOVIZTURU"), s("Döviz Türü")},
                         {QStringLiteral("RN"), QString()}};

    // The clock is read once, so both ends of the range start on the same day even when midnight
    // passes in between.
    const QDate today = ctx_.clock().today();
    from_ = session::dateBox(ctx_.prompter(), QStringLiteral("DateTimePicker1"), {}, this);
    to_ = session::dateBox(ctx_.prompter(), QStringLiteral("DateTimePicker2"), {}, this);
    from_->setDate(today);
    to_->setDate(today);
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("Edit3"));
    // The limit also holds for setText: a code that lookUpCode or pickCashBox writes back is cut
    // after ten characters.
    code_->setMaxLength(10);
    card_form::installNumberKeys(code_, ctx_.prompter());
    ui::showFocusInSkyBlue(code_);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Edit4"));
    for (QWidget* field : std::initializer_list<QWidget*>{from_, to_, code_, name_})
        field->installEventFilter(this);

    auto* choice = new QGroupBox(s("Seçim"), this);
    choice->setObjectName(QStringLiteral("RadioGroup2"));
    screen_ = new QRadioButton(QStringLiteral("Ekran"), choice);
    screen_->setObjectName(QStringLiteral("Ekran"));
    // print() asks only this button. The two exclude each other because they share a parent, so
    // "not screen" means the printer.
    screen_->setChecked(true);
    auto* printer = new QRadioButton(QStringLiteral("Yazdir"), choice);
    printer->setObjectName(QStringLiteral("YazdirSecimi"));
    auto* choiceRow = new QHBoxLayout(choice);
    choiceRow->addWidget(screen_);
    choiceRow->addWidget(printer);

    model_ = new browse::RowsModel(*columns_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Comes after setModel, so the grid already has its columns when the stored layout is applied.
    report_form::restoreGridLayout(*grid_, kIni);

    listButton_ = commandButton(this, QStringLiteral("Listele"), QStringLiteral("dxButton1"));
    auto* printButton = commandButton(this, s("Yazdır"), QStringLiteral("dxButton2"));
    auto* closeButton = commandButton(this, s("Çıkış"), QStringLiteral("dxButton4"));
    // Esc belongs to this button. The "Çıkış" action added below is given no key, so one press
    // closes the window by one path only.
    closeButton->setShortcut(Qt::Key_Escape);
    ui::connect(listButton_, &QPushButton::clicked, this, &CashStatementForm::list);
    ui::connect(printButton, &QPushButton::clicked, this, &CashStatementForm::print);
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    browse::addKeyedAction(this, QStringLiteral("Listele"), QStringLiteral("listAction"), Qt::Key_F3,
                           [this] { list(); });
    browse::addKeyedAction(this, s("Yazdır"), QStringLiteral("printAction"), Qt::Key_F4, [this] { print(); });
    browse::addKeyedAction(this, QStringLiteral("Form Dizayn"), QStringLiteral("designAction"), {},
                           [this] { design(); });
    browse::addKeyedAction(this, QStringLiteral("Excele Aktar "), QStringLiteral("exportAction"), Qt::Key_F5,
                           [this] { exportToSpreadsheet(); });
    browse::addKeyedAction(this, s("Çıkış"), QStringLiteral("closeAction"), {}, [this] { close(); });
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // A widget with ActionsContextMenu shows only its own actions, so the grid needs the window's
    // to offer the same menu. This copies the list as it is now; an action added to the window
    // later would be absent from the grid.
    grid_->addActions(actions());
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);

    using namespace ui;
    Column{Row{Form{s("Tarihi Aralığı"), from_, to_, br, QStringLiteral("Kasa Kodu"), code_, br,
                    s("Kasa Adı"), name_},
               choice, Column{listButton_, printButton, closeButton}, st},
           grid_}
        .attachTo(this);
    resize(1000, 700);
    from_->setFocus();
}

// Deletes the view before the model it shows, and both while columns_ still exists. Left to
// QWidget's own cleanup, the children would go only after this class's members, so after the
// column declaration the model was built from. A deleted child leaves its parent's list, so
// neither is deleted twice.
CashStatementForm::~CashStatementForm() {
    delete grid_;
    delete model_;
}

// The reference points to the model's rows, which the next successful listing replaces; copy them
// to keep them longer.
const std::vector<QVariantMap>& CashStatementForm::rows() const {
    return model_->rows();
}

// buildCashStatement runs before the grid, the model or variables_ is touched, so a refused or
// failed statement leaves the previous listing on screen and still printable.
void CashStatementForm::list() {
    if (!ctx_.database())
        return;
    const std::optional<double> box = cashBoxCode(code_->text());
    if (!box) {
        ctx_.prompter().information(s("Kasa Kodu Boş Kasa Seçmelisiniz"));
        code_->setFocus();
        return;
    }
    // The dates are read from the boxes once, here; the report variables below take them from the
    // request, so the printed range is the range queried.
    const CashStatementRequest request{ctx_.sirketBilgileri().SIRKOD, ctx_.sirketBilgileri().PARA, *box,
                                       from_->date(), to_->date()};
    // CashStatementRefused does not derive from std::exception, so it needs its own handler; the
    // general one would let it pass.
    try {
        std::vector<QVariantMap> rows = buildCashStatement(*ctx_.database(), request);
        // Added only once the statement has been built, so the newest row describes the rows set
        // below. Code and name are taken as the fields show them.
        variables_.push_back({{QStringLiteral("KasaKodu"), code_->text()},
                              {QStringLiteral("KasaAdi"), name_->text()},
                              {QStringLiteral("Tarih1"), request.from},
                              {QStringLiteral("Tarih2"), request.to}});
        // Hidden while the rows change and the column is widened, so the grid reappears with its
        // new width in place.
        grid_->hide();
        model_->setRows(std::move(rows));
        // "İşlem Tipi" holds the labels of the total rows ("USD GÜNLÜK TOPLAM"), longer than any kind.
        const auto& columns = columns_->columns;
        // ISLEM is fifth in the declaration, so the index comes out as 4. If the field were
        // renamed there, find_if would return the end and the index would be 11, one past the last
        // column.
        const auto kind = std::find_if(columns.begin(), columns.end(), [](const browse::BrowseColumn& c) {
            return c.field == QLatin1String("ISLEM");
        });
        ui::widenColumns(grid_, {int(kind - columns.begin())});
        grid_->show();
    } catch (const CashStatementRefused& refusal) {
        ctx_.prompter().information(refusal.message);
    } catch (const std::exception& failure) {
        report_form::tellListingFailure(ctx_.prompter(), failure);
    }
}

// Gives one row at most, the newest. Before the first listing the variables dataset therefore has
// field names but no row; rows of earlier listings stay in variables_ without being handed out.
std::vector<QVariantMap> CashStatementForm::currentVariables() const {
    // The row of the listing shown is the current one.
    if (variables_.empty())
        return {};
    return {variables_.back()};
}

// Built anew on each call from the rows the model holds at that moment. print() sets each dataset
// into the report under the name given here, and the designer gets the same names, so renaming one
// affects both.
report::DataSources CashStatementForm::datasets() const {
    report::DataSources data;
    data.add(QStringLiteral("frxDBEkstre"),
             std::make_shared<report_form::RowsDataset>(cashStatementFields(), model_->rows()));
    data.add(QStringLiteral("frxDBRaporDegiskenleri"),
             std::make_shared<report_form::RowsDataset>(variableFields(), currentVariables()));
    return data;
}

std::vector<report::TemplateHanding> CashStatementForm::handedTemplates() const {
    return {report::handingOf(kTemplate, datasets())};
}

void CashStatementForm::print() {
    // Covers both cases without rows: nothing listed yet, and a listing that found nothing.
    if (model_->rows().empty()) {
        ctx_.prompter().information(s("Çıktı alınacak bilgi mevcut değil!"));
        return;
    }
    report::Report report;
    // A missing template is no error: the report is then empty.
    (void)report.load(kTemplate);
    const report::DataSources data = datasets();
    for (const QString& name : data.names()) report.setDataset(name, *data.find(name));
    // Needs the template and the datasets in place, and serves the preview and the printer alike.
    report.prepare();
    if (screen_->isChecked()) {
        // Modal keeps this function running, and with it the local report and its data, until the
        // preview is closed.
        report.showPreview(ctx_, this, report::Report::PreviewMode::Modal);
    } else if (const report::Outcome printed = report.print(); !printed) {
        ctx_.prompter().error(printed.message);
    }
}

// Unlike print, this asks for no rows: the field names reach the datasets separately from the
// rows, so a template can be designed before anything is listed. The designer is modeless, so the
// statement window stays usable beside it.
void CashStatementForm::design() {
    report_designer::openReportDesigner(ctx_, kTemplate, datasets(), this,
                                        report_designer::DesignerMode::Modeless,
                                        report_designer::MissingTemplate::OpenEmpty);
}

void CashStatementForm::exportToSpreadsheet() {
    exporting::exportGridAsked(
        ctx_, *grid_, {s("KASA HESAP EKSTRESİ"), QString::fromUtf8(exporting::kReportWorkbookFilter)});
}

// Finds the typed code among the company's cash boxes, then rewrites the field from the stored
// KODU and fills in the name. Runs when the field loses focus and on Enter. A "0" is passed over,
// so the field can be left with it; text that is no code runs no query and ends like an unknown
// code, with the focus sent back.
void CashStatementForm::lookUpCode() {
    const QString text = code_->text().trimmed();
    if (text == QLatin1String("0") || !ctx_.database())
        return;
    const std::optional<double> box = cashBoxCode(text);
    const auto rows = box ? ctx_.database()->rows(
                                QStringLiteral("SELECT KODU, ADI FROM kasatnm WHERE SIRKOD = ? AND KODU = ?"),
                                {ctx_.sirketBilgileri().SIRKOD, *box})
                          : std::vector<QVariantMap>{};
    if (rows.empty()) {
        // Queued because this can run inside the field's own focus-out, while the focus is still
        // moving. It also settles the Enter path: for an unknown code the event filter goes on to
        // name_->setFocus(), and the queued call then runs last and returns the focus to the code.
        QMetaObject::invokeMethod(code_, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        return;
    }
    code_->setText(format::formatGeneral(rows.front().value(QStringLiteral("KODU")).toDouble()));
    name_->setText(rows.front().value(QStringLiteral("ADI")).toString());
}

// A cancelled pick leaves code and name as they were; either way the focus ends on the code field.
void CashStatementForm::pickCashBox() {
    const std::optional<QVariantMap> row =
        ctx_.pickers().pick(QString::fromLatin1(shell::kCashBoxListClass), {});
    if (row) {
        code_->setText(format::formatGeneral(row->value(QStringLiteral("KODU")).toDouble()));
        name_->setText(row->value(QStringLiteral("ADI")).toString());
    }
    code_->setFocus();
}

// Watches the two dates, the code and the name. The lookups inside query the database and may
// throw, and an exception must not pass through Qt's event dispatch, so the function-level handler
// tells it here.
bool CashStatementForm::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == code_) {
        // Focus-out is not consumed: the line edit still needs it for its own handling. The double
        // click is consumed, so the editor does not also select a word.
        if (event->type() == QEvent::FocusOut) {
            lookUpCode();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            pickCashBox();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == code_ && key->key() == Qt::Key_F11) {
            pickCashBox();
            return true;
        }
    }
    // Enter moves on at key release. A release can reach a field that never saw the press, for
    // example after a message box closed on it, so the event type alone is not enough to go by.
    if (ui::isOwnKeyRelease(watched, event)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == from_)
                to_->setFocus();
            else if (watched == to_)
                code_->setFocus();
            else if (watched == code_) {
                if (!code_->text().trimmed().isEmpty())
                    lookUpCode();
                name_->setFocus();
            } else if (watched == name_)
                listButton_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// The keyed actions come first, so F3, F4 and F5 are taken before any other handling.
void CashStatementForm::keyPressEvent(QKeyEvent* event) try {
    if (browse::triggerKeyedAction(this, event))
        return;
    // Outside a dialog a push button does not click on Enter by default and the key comes up to
    // the window. This completes the keyboard path: first date, second date, code, name, list
    // button, listing.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && listButton_->hasFocus()) {
        listButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

// A layout that cannot be saved does not hold the window open: the error is told, and a close
// event counts as accepted unless something ignores it.
void CashStatementForm::closeEvent(QCloseEvent* event) try {
    report_form::saveGridLayout(*grid_, kIni);
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

}  // namespace zitra::cash
