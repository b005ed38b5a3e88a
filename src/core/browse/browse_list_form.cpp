#include "browse/browse_list_form.h"

#include <QAction>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "browse/rows_model.h"
#include "db/db_error.h"
#include "export/export_question.h"
#include "session/form_registry.h"
#include "session/open_requests.h"
#include "session/prompter.h"
#include "ui/grid_setup.h"
#include "ui/layout_builder.h"

namespace zitra::browse {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

BrowseListForm::BrowseListForm(session::FormContext& ctx, BrowseListDeclaration declaration, QWidget* parent)
    : QWidget(parent), ctx_(ctx), declaration_(std::move(declaration)) {
    setObjectName(declaration_.className);
    setWindowTitle(declaration_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    browse_.table = declaration_.table;
    browse_.columns = declaration_.columns;
    for (const BrowseColumn& column : declaration_.columns) browse_.fields << column.field;

    from_ = new QDateEdit;
    from_->setObjectName(s("DateTimePicker1"));
    to_ = new QDateEdit;
    to_->setObjectName(s("DateTimePicker2"));
    for (QDateEdit* date : {from_, to_}) {
        date->setDisplayFormat(s("dd.MM.yyyy"));
        date->setCalendarPopup(true);
    }
    const QDate today = ctx_.clock().today();
    from_->setDate(declaration_.firstDate ? declaration_.firstDate(today) : today);
    to_->setDate(today);
    auto* listButton = new QPushButton(s("Listele"));
    listButton->setObjectName(s("Listele"));
    listButton->setAutoDefault(false);
    auto* closeButton = new QPushButton(s("Çıkış  Esc"));
    closeButton->setObjectName(s("Cikis"));
    closeButton->setAutoDefault(false);
    model_ = new RowsModel(browse_, this);
    grid_ = new QTableView;
    grid_->setObjectName(s("cxGrid1"));
    grid_->setModel(model_);
    ui::makeReadOnlyRowGrid(grid_);
    footer_ = new GridSummary(declaration_.footer, declaration_.columns, GridSummary::Grouping::ByColumn);
    footer_->setObjectName(s("footer"));

    using namespace ui;
    Column{Row{Group{s("Tarih Aralığı"), {Row{from_, to_}}}, listButton, closeButton}, grid_, footer_}
        .attachTo(this);
    connect(listButton, &QPushButton::clicked, this, [this] { listRange(); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* newMenu = new QMenu(declaration_.newMenuCaption, this);
    newMenu->setObjectName(s("EkleMenu"));
    for (const NewDocumentEntry& entry : declaration_.newDocuments) {
        const ListEditor* editor = editorOfType(entry.type);
        QAction* action =
            newMenu->addAction(entry.caption, this, [this, type = entry.type] { openNew(type); });
        action->setObjectName(entry.objectName);
        action->setEnabled(editor && ctx_.forms().isRegistered(editor->className));
    }
    newMenu->menuAction()->setShortcut(Qt::Key_Insert);
    addAction(newMenu->menuAction());
    addKeyedAction(this, s("Değiştir"), s("Degistir"), Qt::CTRL | Qt::Key_D, [this] {
        const QString& role = ctx_.sirketBilgileri().YETKI;
        if (role != QLatin1String("S") && role != QLatin1String("A")) {
            ctx_.prompter().warning(declaration_.noChangeRightMessage);
            return;
        }
        openCurrent(false);
    });
    addKeyedAction(this, s("İncele"), s("Incele"), Qt::CTRL | Qt::Key_I, [this] { openCurrent(true); });
    const auto exportAs = [this](const char* caption, const char* filter, const char* extension,
                                 void (*write)(QTableView&, const QString&)) {
        exporting::writeAskedFile(ctx_, s(caption), s(filter), s(extension), declaration_.exportName,
                                  [this, write](const QString& file) { write(*grid_, file); });
    };
    addKeyedAction(this, s("Excele Dosya Aktar"), s("ExceleAktar"), {},
                   [this] { exporting::exportGridAsked(ctx_, *grid_, {declaration_.exportName}); });
    addKeyedAction(this, s("Txt Dosya Aktar"), s("TxtAktar"), {}, [exportAs] {
        exportAs("TXT Aktar", "Metin (*.txt)", ".txt", exporting::ExportGridToText);
    });
    addKeyedAction(this, s("HTML Dosya Aktar"), s("HtmlAktar"), {}, [exportAs] {
        exportAs("HTML Aktar", "HTML (*.html)", ".html", exporting::ExportGridToHtml);
    });
    addKeyedAction(this, s("Yenile/Güncelle"), s("Yenile"), {}, [this] { listRange(); });
    addKeyedAction(this, s("Çıkış"), s("CikisMenu"), Qt::Key_Escape, [this] { close(); });

    listRange();
    if (model_->rowCount() > 0)
        grid_->selectRow(model_->rowCount() - 1);
    grid_->setFocus();
}

BrowseListForm::~BrowseListForm() = default;

const std::vector<QVariantMap>& BrowseListForm::rows() const {
    return model_->rows();
}

void BrowseListForm::listRange() {
    if (!from_->date().isValid() || !to_->date().isValid())
        return;
    QStringList order;
    for (const QString& column : declaration_.order) order << db::quoteIdentifier(column);
    try {
        std::vector<QVariantMap> rows = ctx_.database()->rows(
            QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ? AND %2 ORDER BY %3")
                .arg(db::quoteIdentifier(declaration_.table), declaration_.listedCondition,
                     order.join(u", ")),
            {ctx_.sirketBilgileri().SIRKOD, from_->date(), to_->date()});
        footer_->setRows(rows);
        model_->setRows(std::move(rows));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

const ListEditor* BrowseListForm::editorOf(const QVariantMap& row) const {
    const double type = row.value(s("FISTUR")).toDouble();
    for (const ListEditor& editor : declaration_.editors)
        if (editor.type == type && (!editor.takes || editor.takes(row)))
            return &editor;
    return nullptr;
}

const ListEditor* BrowseListForm::editorOfType(double type) const {
    for (const ListEditor& editor : declaration_.editors)
        if (editor.type == type)
            return &editor;
    return nullptr;
}

void BrowseListForm::open(const ListEditor& editor, const session::DocumentOpenRequest& request) {
    if (!ctx_.forms().isRegistered(editor.className))
        return;
    if (editor.refreshFlag)
        ctx_.sirketBilgileri().*editor.refreshFlag = 1;
    ctx_.forms().open(editor.className, std::any(request));
}

void BrowseListForm::openNew(double type) {
    const ListEditor* editor = editorOfType(type);
    if (!editor)
        return;
    session::DocumentOpenRequest request;
    request.FISTUR = type;
    open(*editor, request);
}

void BrowseListForm::openCurrent(bool viewOnly) {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || current.row() >= int(model_->rows().size()))
        return;
    const QVariantMap& row = model_->rows()[std::size_t(current.row())];
    const ListEditor* editor = editorOf(row);
    if (!editor)
        return;
    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = row.value(s("FISNO")).toDouble();
    request.FISTUR = editor->type;
    request.FATNO = row.value(s("FATNO")).toDouble();
    request.FISTAR = row.value(s("FISTAR")).toDate();
    request.FIRKOD = row.value(s("FIRKOD")).toDouble();
    request.FIRMAADI = row.value(s("FIRMAADI")).toString();
    request.ViewOnly = viewOnly;
    open(*editor, request);
}

}  // namespace zitra::browse
