/*
 * Shows an account's statement and its cheques in clearing on two tabs of one window. The
 * statement's filter supplies the account code for both: listCheques queries by it when the second
 * tab is opened, and drillDown passes it on when a row's document is opened. Enter and the closing
 * of the statement frame reach the window through its event filter, double-clicks through a
 * signal.
 */
#include "bank/bank_statement_window.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "bank/bank_reports.h"
#include "bank/bank_statement.h"
#include "browse/browse_declaration.h"
#include "browse/grid_summary.h"
#include "browse/rows_model.h"
#include "db/db_error.h"
#include "report_form/filter_panel.h"
#include "report_form/report_form.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::bank {

using text::s;

BankStatementWindow::BankStatementWindow(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), chequeColumns_(std::make_unique<browse::BrowseDeclaration>()) {
    setObjectName(s("Tbankahesapekstresi"));
    setWindowTitle(s("Banka Hesap Ekstresi"));
    setAttribute(Qt::WA_DeleteOnClose);
    statement_ = new report_form::ReportForm(ctx_, bankStatementReport());
    // "Çıkış" of the statement closes the whole window.
    statement_->installEventFilter(this);
    statement_->grid()->installEventFilter(this);
    ui::connect(statement_->grid(), &QTableView::doubleClicked, this, [this] { drillDown(); });

    const QString amount = s("###,##0.#0");
    chequeColumns_->columns = {{s("MAKBUZNO"), s("Makbuz No")},  {s("CEKNO"), s("Çek No")},
                               {s("FISTAR"), s("Giriş Tarihi")}, {s("VADETARIHI"), s("Vade Tarihi")},
                               {s("FIRKOD"), s("Cari Kodu")},    {s("FIRADI"), s("Cari Ünvanı")},
                               {s("TUTAR"), s("Tutar"), amount}, {s("ACIKLAMA"), s("Açıklama")},
                               {s("DURUM"), s("Durum ")},        {s("BANKAADI"), s("Banka Adı")}};
    // Derived from the columns so that the two lists cannot drift apart, and filled before the
    // model is built on the declaration.
    for (const browse::BrowseColumn& column : chequeColumns_->columns) chequeColumns_->fields << column.field;
    chequeModel_ = new browse::RowsModel(*chequeColumns_, this);
    cheques_ = new QTableView;
    cheques_->setObjectName(s("chequeGrid"));
    cheques_->setModel(chequeModel_);
    ui::makeReadOnlyRowGrid(cheques_);
    chequeFooter_ = new browse::GridSummary({{s("TUTAR"), browse::SummaryCell::Kind::Sum, amount}},
                                            chequeColumns_->columns, browse::GridSummary::Grouping::Off);
    chequeFooter_->setObjectName(s("chequeFooter"));
    auto* chequePage = new QWidget;
    ui::Column{ui::Group{s("TAKASTA BULUNAN  ÇEKLER"), {cheques_, chequeFooter_}}}.attachTo(chequePage);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(s("PageControl1"));
    tabs_->addTab(statement_, s("Ekstre"));
    tabs_->addTab(chequePage, s("Müşteri Çekleri"));
    ui::connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 1 is the cheque page because it is added second; changing the tab order means
        // changing this number. The cheques are read again at each switch to the page, so they
        // follow the account then in the filter.
        if (index == 1)
            listCheques();
    });
    ui::Column{tabs_}.attachTo(this);
    resize(1000, 700);
}

BankStatementWindow::~BankStatementWindow() {
    // The view goes before the model it shows, and both before chequeColumns_, which is destroyed
    // after this body. Left to the base class as children, they would outlive the declaration the
    // model was built on. Qt detaches a deleted child from its parent, so nothing is deleted
    // twice.
    delete cheques_;
    delete chequeModel_;
}

void BankStatementWindow::drillDown() {
    const std::vector<QVariantMap>& rows = statement_->rows();
    const QModelIndex current = statement_->grid()->currentIndex();
    // The grid row is used directly as an index into rows, so no selection or a row beyond the
    // list must stop here.
    if (!current.isValid() || current.row() >= static_cast<int>(rows.size()))
        return;
    const double account = statement_->filters()->values().range(s("code")).from.trimmed().toDouble();
    const std::optional<StatementDrillDown> target = statementDrillDown(rows[size_t(current.row())], account);
    // A document whose editor this program does not hold opens nothing.
    if (!target || !ctx_.forms().isRegistered(target->editorClass))
        return;
    // Raised before the editor opens, so it is already set while the editor is in use.
    if (target->refreshFlag)
        ctx_.sirketBilgileri().*target->refreshFlag = 1;
    ctx_.forms().open(target->editorClass, std::any(target->request));
}

void BankStatementWindow::listCheques() {
    bool isNumber = false;
    // Empty or non-numeric text runs no query, and the empty result below then clears the grid and
    // footer.
    const double code = statement_->filters()->values().range(s("code")).from.trimmed().toLongLong(&isNumber);
    std::vector<QVariantMap> rows;
    if (isNumber && ctx_.database()) {
        try {
            rows = ctx_.database()->rows(
                s("SELECT * FROM bankacarihesabacekdetay WHERE SIRKOD = ? AND FIRKOD = ? "
                  "ORDER BY SIRKOD, FIRKOD, VADETARIHI"),
                {ctx_.sirketBilgileri().SIRKOD, code});
        } catch (const db::DbError& error) {
            // After a failed query rows is still empty, so the page shows no cheques instead of
            // those of the account listed before.
            ctx_.prompter().error(error.message());
        }
    }
    // The footer must come first: the next line moves the rows away.
    chequeFooter_->setRows(rows);
    chequeModel_->setRows(std::move(rows));
}

bool BankStatementWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == statement_ && event->type() == QEvent::Close) {
        // Closing is put off to the next turn of the event loop, so the statement finishes
        // handling its own close event before the window around it goes. Returning false lets that
        // event through.
        ui::singleShot(0, this, &QWidget::close);
        return false;
    }
    if (watched == statement_->grid() && event->type() == QEvent::KeyPress &&
        ui::isEnterKey(static_cast<QKeyEvent*>(event))) {
        drillDown();
        // Reports the key as handled, so the grid does not act on Enter as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zitra::bank
