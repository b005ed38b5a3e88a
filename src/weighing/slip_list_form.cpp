#include "weighing/slip_list_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "browse/keyed_actions.h"
#include "browse/rows_model.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "export/export_question.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/grid_layout_store.h"
#include "report_form/rows_dataset.h"
#include "session/open_requests.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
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
    session::applyOpening(*this, declaration_.opening);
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
    open->setVisible(!declaration_.editing);
    auto* printButton = listButton(s("Yazdır"), s("Yazdir"));
    auto* exit = listButton(s("Çıkış"), s("Cikis"));
    ui::connect(open, &QPushButton::clicked, this,
                [this] { openCurrent(declaration_.rereadAfterOpenButton); });
    ui::connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    ui::connect(exit, &QPushButton::clicked, this, &QWidget::close);

    setContextMenuPolicy(Qt::ActionsContextMenu);
    browse::addKeyedAction(this, s("Listele"), s("Listele"), Qt::Key_F3, [this] {
        if (!declaration_.editing)
            openCurrent(declaration_.rereadAfterOpenButton);
    });
    if (!declaration_.editing)
        browse::addKeyedAction(this, declaration_.openMenuCaption, s("OpenMenu"), {},
                               [this] { openCurrent(declaration_.rereadAfterOpenMenu); });
    browse::addKeyedAction(this, s("Yazdır"), s("YazdirMenu"), Qt::Key_F4, [this] { print(); });
    if (declaration_.exportCommand)
        browse::addKeyedAction(this, s("Excel'e Aktar"), s("Excel"), {}, [this] {
            exporting::exportGridAsked(ctx_, *grid_,
                                       {declaration_.caption, s(exporting::kWorkbookFilter), {}});
        });
    browse::addKeyedAction(this, s("Form Dizayn"), s("FormDizayn"), {}, [this] { design(); });
    for (const SlipListCommand& command : declaration_.commands) {
        const auto run = command.run;
        browse::addKeyedAction(this, command.caption, command.objectName, {}, [this, run] { run(*this); });
    }
    browse::addKeyedAction(this, s("Çıkış"), s("CikisMenu"), Qt::Key_Escape, [this] { close(); });

    using namespace ui;
    search_ = new QLineEdit;
    search_->setObjectName(s("arama"));
    search_->setPlaceholderText(s("Ara"));
    search_->setVisible(!declaration_.editing);
    ui::connect(search_, &QLineEdit::textEdited, this, [this](const QString& typed) { findTyped(typed); });
    Column{Row{progress_, search_, st}, grid_, footer_, Row{open, printButton, st, exit}}.attachTo(this);
    if (!declaration_.layoutFile.isEmpty())
        report_form::restoreGridLayout(*grid_, declaration_.layoutFile);
    reloadToLastRow();
    if (declaration_.editing)
        makeEditable();
    grid_->setFocus();
}

SlipListForm::~SlipListForm() {
    // The row editor goes with the grid, while the rows it reads are still here.
    delete grid_;
    delete model_;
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

void SlipListForm::makeEditable() {
    const SlipTableEditing& editing = *declaration_.editing;
    browse::RowEditDeclaration rows;
    rows.columns = editing.columns;
    rows.storedRow = [this](int row) { return model_->rows()[std::size_t(row)]; };
    rows.write = [this](const QVariantMap& stored, const QVariantMap& typed) -> std::optional<QString> {
        QStringList editable;
        for (const browse::EditColumn& column : declaration_.editing->columns)
            if (!column.readOnly)
                editable << column.field;
        try {
            writeSlipColumns(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, declaration_.editing->type,
                             stored.value(s("GIRISKODU")).toDouble(), stored, typed, editable);
        } catch (const db::StaleWindow&) {
            return db::staleWindowMessage();
        }
        return std::nullopt;
    };
    rows.written = [this](int row, const QVariantMap& written) {
        model_->replaceRow(row, written);
        footer_->setRows(model_->rows());
    };
    rows.pickColumns = editing.stockPicks ? QStringList{s("FIRKOD"), s("MALKODU")} : QStringList{s("FIRKOD")};
    rows.pickButtons = true;
    rows.pick = [this](const QString& field, const QVariantMap&) -> std::optional<QVariant> {
        const bool account = field == QLatin1String("FIRKOD");
        const auto row = ctx_.pickers().pick(account ? s(shell::kAccountPickListClass) : s("Tstoklist"), {});
        if (!row)
            return std::nullopt;
        return row->value(account ? s("FIRKOD") : s("KODU"));
    };
    rows.cellChanged = [this](int row, const QString& field, const QVariant& value) {
        if (field == QLatin1String("FIRKOD"))
            takeAccount(row, value);
        else if (field == QLatin1String("MALKODU") && declaration_.editing->stockPicks)
            takeStock(row, value);
    };
    rows.tell = [this](const QString& message) { ctx_.prompter().information(message); };
    rows.failed = [this](const QString& message) { ctx_.prompter().error(message); };
    editor_ = new browse::InPlaceRowEditor(grid_, std::move(rows));
    ui::makeReadOnlyRowGrid(grid_);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void SlipListForm::setCell(int row, const QString& field, const QVariant& value) {
    const int column = int(list_.fields.indexOf(field));
    if (column >= 0)
        grid_->model()->setData(grid_->model()->index(row, column), value, Qt::EditRole);
}

void SlipListForm::takeAccount(int row, const QVariant& code) {
    if (code.isNull() || code.toString().isEmpty())
        return;
    if (const auto card = accountCard(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, code.toDouble()))
        setCell(row, s("FIRMAADI"), card->value(s("FIRMAADI")));
}

void SlipListForm::takeStock(int row, const QVariant& code) {
    if (const auto card = stockCard(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, code.toString()))
        setCell(row, s("MALADI"), card->value(s("ADI")));
}

void SlipListForm::recalcEdited(int row) {
    if (!editor_->postPending())
        return;
    const SlipTableEditing& editing = *declaration_.editing;
    const QVariantMap shown = model_->rows()[std::size_t(row)];
    QVariantMap slip = shown;
    editing.recalc(slip);
    try {
        writeSlipColumns(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, editing.type,
                         slip.value(s("GIRISKODU")).toDouble(), shown, slip, editing.computed);
    } catch (const db::StaleWindow&) {
        ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return;
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    model_->replaceRow(row, slip);
    footer_->setRows(model_->rows());
}

void SlipListForm::findTyped(const QString& typed) {
    if (typed.isEmpty())
        return;
    const int column = std::max(0, grid_->currentIndex().column());
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QString shown = model_->index(row, column).data(Qt::DisplayRole).toString();
        if (shown.startsWith(typed, Qt::CaseInsensitive)) {
            grid_->setCurrentIndex(model_->index(row, column));
            return;
        }
    }
}

void SlipListForm::recalcCurrent() {
    const int row = grid_->currentIndex().row();
    if (row < 0 || row >= int(model_->rows().size()))
        return;
    if (declaration_.editing) {
        recalcEdited(row);
        return;
    }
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
    if (stored) {
        model_->replaceRow(row, *stored);
        footer_->setRows(model_->rows());
        return;
    }
    std::vector<QVariantMap> rows = model_->rows();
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
    // The fruit account summary fills these two from the same template; here they stay empty.
    report.setDataset(s("TOPLAMLAR"), std::make_shared<report_form::RowsDataset>(
                                          QStringList{s("MEYVETOPLAMI"), s("ODEMETOPLAM"), s("ODENENNAKLIYE"),
                                                      s("KALANHESAP")},
                                          std::vector<QVariantMap>{}));
    report.setDataset(s("raporozeti"), std::make_shared<report_form::RowsDataset>(
                                           QStringList{s("SIRKET"), s("BASLANGICTARIHI"), s("BITISTARIHI"),
                                                       s("CARIHESAPADI"), s("CARIKODU")},
                                           std::vector<QVariantMap>{}));
    report.prepare();
    report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
}

void SlipListForm::design() {
    report::DataSources data;
    data.add(s("CARIHART"), std::make_shared<report_form::RowsDataset>(list_.fields, model_->rows()));
    report_designer::openReportDesigner(ctx_, s(kSlipListTemplate), data, this,
                                        report_designer::DesignerMode::Modeless);
}

bool SlipListForm::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        ui::isEnterKey(static_cast<QKeyEvent*>(event)) && !browse::isTyping(grid_)) {
        recalcCurrent();
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

void SlipListForm::keyPressEvent(QKeyEvent* event) try {
    if (browse::triggerKeyedAction(this, event))
        return;
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void SlipListForm::closeEvent(QCloseEvent* event) try {
    if (editor_ && !editor_->postPending()) {
        event->ignore();
        return;
    }
    if (!declaration_.layoutFile.isEmpty())
        report_form::saveGridLayout(*grid_, declaration_.layoutFile);
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

}  // namespace zitra::weighing
