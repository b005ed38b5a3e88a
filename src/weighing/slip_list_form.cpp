#include "weighing/slip_list_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "browse/rows_model.h"
#include "db/db_error.h"
#include "export/export_question.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/grid_layout_store.h"
#include "report_form/rows_dataset.h"
#include "session/open_requests.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/grid_setup.h"
#include "ui/layout_builder.h"
#include "weighing/slip_approval.h"
#include "weighing/slip_ticket_form.h"

namespace zitra::weighing {

namespace {

using text::s;

browse::BrowseDeclaration listOfColumns(const QList<browse::BrowseColumn>& columns) {
    browse::BrowseDeclaration list;
    list.columns = columns;
    for (const browse::BrowseColumn& column : columns) list.fields << column.field;
    return list;
}

QPushButton* listButton(const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

SlipListForm::SlipListForm(session::FormContext& ctx, SlipListDeclaration declaration, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      declaration_(std::move(declaration)),
      list_(listOfColumns(declaration_.columns)) {
    setObjectName(declaration_.className);
    setWindowTitle(declaration_.caption);
    model_ = new browse::RowsModel(list_, this);
    grid_ = new QTableView;
    grid_->setObjectName(s("cxGrid1"));
    grid_->setModel(model_);
    ui::makeReadOnlyRowGrid(grid_);
    grid_->installEventFilter(this);
    footer_ = new browse::GridSummary(declaration_.sums, declaration_.columns,
                                      browse::GridSummary::Grouping::ByColumn);
    footer_->setObjectName(s("footer"));
    progress_ = new QProgressBar;
    progress_->setObjectName(s("progress"));
    progress_->setRange(0, 100);
    progress_->hide();

    auto* open = listButton(declaration_.openCaption, s("Onay"));
    auto* printButton = listButton(s("Yazdır"), s("Yazdir"));
    auto* exit = listButton(s("Çıkış"), s("Cikis"));
    connect(open, &QPushButton::clicked, this, [this] { openCurrent(declaration_.rereadAfterOpenButton); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    setContextMenuPolicy(Qt::ActionsContextMenu);
    browse::addKeyedAction(this, s("Listele"), s("Listele"), Qt::Key_F3,
                           [this] { openCurrent(declaration_.rereadAfterOpenButton); });
    browse::addKeyedAction(this, declaration_.openMenuCaption, s("OpenMenu"), {},
                           [this] { openCurrent(declaration_.rereadAfterOpenMenu); });
    browse::addKeyedAction(this, s("Yazdır"), s("YazdirMenu"), Qt::Key_F4, [this] { print(); });
    browse::addKeyedAction(this, s("Excel'e Aktar"), s("Excel"), {}, [this] {
        exporting::exportGridAsked(ctx_, *grid_, {declaration_.caption, s(exporting::kWorkbookFilter), {}});
    });
    browse::addKeyedAction(this, s("Form Dizayn"), s("FormDizayn"), {}, [this] { design(); });
    for (const SlipListCommand& command : declaration_.commands) {
        const auto run = command.run;
        browse::addKeyedAction(this, command.caption, command.objectName, {}, [this, run] { run(*this); });
    }
    browse::addKeyedAction(this, s("Çıkış"), s("CikisMenu"), Qt::Key_Escape, [this] { close(); });

    using namespace ui;
    Column{Row{progress_, st}, grid_, footer_, Row{open, printButton, st, exit}}.attachTo(this);
    report_form::restoreGridLayout(*grid_, declaration_.layoutFile);
    reloadToLastRow();
    grid_->setFocus();
}

SlipListForm::~SlipListForm() {
    delete grid_;
    delete model_;
}

const std::vector<QVariantMap>& SlipListForm::rows() const {
    return model_->rows();
}

void SlipListForm::reload() {
    try {
        std::vector<QVariantMap> rows = declaration_.rows(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD);
        footer_->setRows(rows);
        model_->setRows(std::move(rows));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void SlipListForm::reloadToLastRow() {
    reload();
    if (model_->rowCount() > 0)
        grid_->selectRow(model_->rowCount() - 1);
}

void SlipListForm::openCurrent(bool reread) {
    const QString& role = ctx_.sirketBilgileri().YETKI;
    if (role != QLatin1String("A") && role != QLatin1String("S")) {
        ctx_.prompter().information(s("Yetkiniz Yok"));
        return;
    }
    const int row = grid_->currentIndex().row();
    if (row < 0 || row >= int(model_->rows().size()))
        return;
    session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = model_->rows()[std::size_t(row)].value(s("GIRISKODU")).toDouble();
    request.FISTUR = kFruitIntakeType;
    if (declaration_.flag)
        ctx_.sirketBilgileri().*declaration_.flag = 1;
    ctx_.forms().open(QString::fromLatin1(kSlipTicketClass), std::any(request));
    if (reread)
        reloadToLastRow();
}

void SlipListForm::recalcCurrent() {
    const int row = grid_->currentIndex().row();
    if (row < 0 || row >= int(model_->rows().size()))
        return;
    const double entryCode = model_->rows()[std::size_t(row)].value(s("GIRISKODU")).toDouble();
    const session::TSirketBilgileri& login = ctx_.sirketBilgileri();
    std::optional<QVariantMap> stored;
    try {
        stored = recalcListedSlip(*ctx_.database(), login.SIRKOD, entryCode, declaration_.recalc,
                                  {login.DONEM, login.DONEMKODU});
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    std::vector<QVariantMap> rows = model_->rows();
    if (stored)
        rows[std::size_t(row)] = *stored;
    else
        rows.erase(rows.begin() + row);
    footer_->setRows(rows);
    model_->setRows(std::move(rows));
    if (model_->rowCount() > 0)
        grid_->selectRow(std::min(row, model_->rowCount() - 1));
}

void SlipListForm::print() {
    report::Report report;
    if (const report::Outcome loaded = report.load(s(kSlipListTemplate)); !loaded) {
        ctx_.prompter().error(loaded.message);
        return;
    }
    report.setDataset(s("CARIHART"),
                      std::make_shared<report_form::RowsDataset>(list_.fields, model_->rows()));
    report.setDataset(s("TOPLAMLAR"),
                      std::make_shared<report_form::RowsDataset>(QStringList{}, std::vector<QVariantMap>{}));
    report.setDataset(s("raporozeti"),
                      std::make_shared<report_form::RowsDataset>(QStringList{}, std::vector<QVariantMap>{}));
    report.prepare();
    report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
}

void SlipListForm::design() {
    report::DataSources data;
    data.add(s("CARIHART"), std::make_shared<report_form::RowsDataset>(list_.fields, model_->rows()));
    report_designer::openReportDesigner(ctx_, s(kSlipListTemplate), data, this,
                                        report_designer::DesignerMode::Modeless);
}

bool SlipListForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        ui::isEnterKey(static_cast<QKeyEvent*>(event))) {
        recalcCurrent();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SlipListForm::keyPressEvent(QKeyEvent* event) {
    if (browse::triggerKeyedAction(this, event))
        return;
    QWidget::keyPressEvent(event);
}

void SlipListForm::closeEvent(QCloseEvent* event) {
    report_form::saveGridLayout(*grid_, declaration_.layoutFile);
    QWidget::closeEvent(event);
}

}  // namespace zitra::weighing
