/*
 * A window that lists a company's documents, by default of a date range, with the lines of the
 * current one below, all shaped by its declaration. listRange reads the rows into read_,
 * showChosen keeps those of the chosen radio button and gives them to the model, and a change of
 * current row makes showLines read that document's lines. Where the user may sort and filter, a
 * row's place in the grid differs from its place in model_->rows(), so code must translate between
 * the two. Documents are opened through the form registry by class name, with a request built from
 * the current row.
 */
#include "browse/browse_list_form.h"

#include "browse/column_room.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include "ui/date_box.h"

#include "browse/column_chooser.h"
#include "browse/date_range.h"
#include "browse/grid_filter.h"
#include "browse/keyed_actions.h"
#include "browse/rows_model.h"
#include "export/export_question.h"
#include "format/number_text.h"
#include "report_form/grid_layout_store.h"
#include "session/form_registry.h"
#include "text/source_text.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/window_room.h"

namespace zitra::browse {

namespace {

using text::s;

// RowsModel works from a BrowseDeclaration, so the columns are wrapped in one that has no table or
// searches. The fields follow the order of the columns.
BrowseDeclaration listOf(const QList<BrowseColumn>& columns) {
    BrowseDeclaration list;
    list.columns = columns;
    for (const BrowseColumn& column : columns) list.fields << column.field;
    return list;
}

// A missing field or one that is not a number gives 0.
double num(const QVariantMap& row, const char* field) {
    return row.value(QString::fromLatin1(field)).toDouble();
}

}  // namespace

// Both lists are built from `declaration_`, since the parameter has been moved from by then. That
// needs `declaration_` to stand before them in the class.
BrowseListForm::BrowseListForm(session::FormContext& ctx, BrowseListDeclaration declaration, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      declaration_(std::move(declaration)),
      rowsList_(listOf(declaration_.columns)),
      linesList_(listOf(declaration_.lineColumns)) {
    setObjectName(declaration_.className);
    setWindowTitle(declaration_.caption);

    std::tie(from_, to_) = dateRangeEdits(ctx_.clock().today(), declaration_.firstDate, ctx_.prompter());
    auto* listButton = new QPushButton(s("Listele"));
    listButton->setObjectName(s("Listele"));
    listButton->setAutoDefault(false);
    search_ = new QLineEdit;
    search_->setObjectName(s("Edit2"));
    // A document number: digits and the decimal mark only.
    search_->setValidator(new QRegularExpressionValidator(QRegularExpression(s("[0-9.,]*")), search_));
    search_->installEventFilter(this);
    secondSearch_ = new QLineEdit;
    secondSearch_->setObjectName(s("Edit3"));
    secondSearch_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(s("[0-9.,]*")), secondSearch_));
    secondSearch_->installEventFilter(this);
    auto* closeButton = new QPushButton(s("Çıkış  Esc"));
    closeButton->setObjectName(s("Cikis"));
    closeButton->setAutoDefault(false);

    model_ = new RowsModel(rowsList_, this);
    grid_ = new QTableView;
    grid_->setObjectName(s("cxGrid1"));
    grid_->setModel(model_);
    ui::makeReadOnlyRowGrid(grid_);
    footer_ = new GridSummary(declaration_.sums, declaration_.columns, GridSummary::Grouping::ByColumn);
    footer_->setObjectName(s("footer"));
    filterEdit_ = new QLineEdit;
    filterEdit_->setObjectName(s("filtre"));
    // `filter_` is set only here; the rest of the class takes it as the sign that the user sorts
    // and filters.
    if (declaration_.userArrangesRows) {
        filter_ = installGridFilter(grid_, filterEdit_);
        // Numbers and dates sort by their values, not by the text they show.
        filter_->setSortRole(Qt::EditRole);
        filter_->setSortCaseSensitivity(Qt::CaseInsensitive);
        // Unsorted until the user asks: the rows keep the statement's order.
        grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        // Enabling sorting sorts at once by the header's indicator, so the indicator has to be
        // cleared before this.
        grid_->setSortingEnabled(true);
        filter_->whenShownRowsChange(this, [this] { footer_->setRows(shownRows()); });
    }
    linesModel_ = new RowsModel(linesList_, this);
    linesGrid_ = new QTableView;
    linesGrid_->setObjectName(s("DBGrid1"));
    linesGrid_->setModel(linesModel_);
    ui::makeReadOnlyRowGrid(linesGrid_);

    auto* choices = new QGroupBox(declaration_.choiceCaption);
    auto* choiceRow = new QHBoxLayout(choices);
    // -1 stands for a list without choices, where showChosen keeps every row.
    choice_ = declaration_.choices.empty() ? -1 : declaration_.initialChoice;
    for (std::size_t i = 0; i < declaration_.choices.size(); ++i) {
        auto* option = new QRadioButton(declaration_.choices[i].caption, choices);
        option->setObjectName(s("Choice_") + QString::number(i));
        // Checked before the signal is connected, so the initial choice does not call showChosen
        // while the window is half built.
        option->setChecked(int(i) == choice_);
        choiceRow->addWidget(option);
        ui::connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            // Changing the choice toggles two buttons, one off and one on; only the one going on
            // counts.
            if (!on)
                return;
            choice_ = int(i);
            // The choice sifts the rows already in `read_`, so nothing is read from the database
            // again.
            showChosen(true);
        });
    }
    choices->setVisible(!declaration_.choices.empty());

    using namespace ui;
    auto* rowsPage = new QWidget;
    Column{Row{Group{s("Tarih Aralığı"), {Row{from_, to_}}}, listButton, choices,
               Group{declaration_.searchLabel, {search_}},
               Group{declaration_.secondSearchLabel, {secondSearch_}}, Group{s("Süz"), {filterEdit_}},
               closeButton},
           grid_, footer_, Group{declaration_.linesCaption, {linesGrid_}}}
        .attachTo(rowsPage);
    // These casts rely on the layout above: a column whose first item is the row of boxes. Putting
    // anything before that row makes the second cast wrong.
    rowsColumn_ = static_cast<QBoxLayout*>(rowsPage->layout());
    topRow_ = static_cast<QBoxLayout*>(rowsColumn_->itemAt(0)->layout());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The list is the first page. The others start as empty widgets, reached through page().
    if (declaration_.pages.isEmpty()) {
        outer->addWidget(rowsPage);
    } else {
        auto* tabs = new QTabWidget;
        tabs->setObjectName(s("pages"));
        tabs->addTab(rowsPage, declaration_.pages.front());
        for (qsizetype i = 1; i < declaration_.pages.size(); ++i) {
            pages_.push_back(new QWidget);
            tabs->addTab(pages_.back(), declaration_.pages[i]);
        }
        outer->addWidget(tabs);
    }
    // A list without a search or without lines below shows neither box.
    if (declaration_.searchField.isEmpty())
        search_->parentWidget()->hide();
    if (declaration_.secondSearchField.isEmpty())
        secondSearch_->parentWidget()->hide();
    if (declaration_.linesStatement.isEmpty())
        linesGrid_->parentWidget()->hide();
    if (!declaration_.dateRange)
        from_->parentWidget()->hide();
    if (!filter_)
        filterEdit_->parentWidget()->hide();

    ui::connect(listButton, &QPushButton::clicked, this, [this] { listRange(false); });
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    ui::connect(search_, &QLineEdit::textChanged, this,
                [this](const QString& typed) { search(typed, declaration_.searchField); });
    ui::connect(secondSearch_, &QLineEdit::textChanged, this,
                [this](const QString& typed) { search(typed, declaration_.secondSearchField); });
    // Connected only once the model and the filter are in place, because setModel gives a view a
    // new selection model and a connection to the old one would stay silent.
    ui::connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { showLines(); });
    // Picking wins over changing when both are declared. Only then is the grid's event filter
    // installed, so Enter picks only in such lists.
    if (declaration_.picked) {
        grid_->installEventFilter(this);
        ui::connect(grid_, &QTableView::doubleClicked, this, [this] { pickCurrent(); });
    } else if (declaration_.doubleClickChanges) {
        ui::connect(grid_, &QTableView::doubleClicked, this, [this] { openCurrent(false); });
    }

    // The window's actions become its context menu, in the order they are added below.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    if (declaration_.shortMenu)
        addShortMenu(*declaration_.shortMenu);
    else
        addFrameMenu();
    addKeyOnly(this, Qt::Key_Escape, [this] { close(); });

    // The declared hiding comes first, so the stored layout is applied over it.
    for (int column = 0; column < declaration_.columns.size(); ++column)
        grid_->setColumnHidden(column, declaration_.columns[column].hidden);
    if (declaration_.userHidesColumns)
        installColumnChooser(grid_);
    report_form::restoreGridLayout(*grid_, iniName());
    // After the layout, since the sort column is taken from the restored header, and before the
    // first read, so the rows arrive with grouping and filter already set.
    if (filter_)
        restoreArrangement();
    listRange(true);
    // Set after the first read, so listed() is not called while the window is still being
    // constructed.
    built_ = true;
    grid_->setFocus();
    // The size before the state: a window resized once maximised loses the state on a screen without a
    // window manager and keeps that size there.
    if (declaration_.opening != session::Opening::Maximised)
        openWideEnoughForColumns(*this, *grid_);
    session::applyOpening(*this, declaration_.opening);
}

void BrowseListForm::addFrameMenu() {
    auto* add = new QAction(s("Ekle"), this);
    add->setObjectName(s("Ekle"));
    auto* addMenu = new QMenu(this);
    add->setMenu(addMenu);
    addAction(add);
    for (std::size_t i = 0; i < declaration_.newDocuments.size(); ++i) {
        const NewDocumentCommand& command = declaration_.newDocuments[i];
        QAction* entry = addMenu->addAction(command.caption);
        entry->setObjectName(command.objectName.isEmpty() ? s("Ekle_") + QString::number(i)
                                                          : command.objectName);
        // An editor another part of the program brings shows disabled until it is there.
        entry->setEnabled(ctx_.forms().isRegistered(command.className));
        // The index is captured and looked up in `declaration_`, which lives as long as the
        // window.
        ui::connect(entry, &QAction::triggered, this, [this, i] { openNew(declaration_.newDocuments[i]); });
    }
    // Insert is the key of the new document where the list makes one kind; of several it offers the choice.
    addKeyOnly(this, Qt::Key_Insert, [this, addMenu] {
        // Counted when the key is pressed. A single entry that is disabled does nothing and opens
        // no menu.
        const QList<QAction*> entries = addMenu->actions();
        if (entries.size() == 1) {
            if (entries.front()->isEnabled())
                entries.front()->trigger();
            return;
        }
        addMenu->popup(grid_->mapToGlobal(grid_->rect().center()));
    })->setObjectName(s("insertKey"));
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    addKeyedAction(this, s("Değiştir"), s("Degistir"), Qt::CTRL | Qt::Key_D, [this] { openCurrent(false); });
    addKeyedAction(this, s("İncele"), s("Incele"), Qt::CTRL | Qt::Key_I, [this] { openCurrent(true); });
    // The empty key means the action is reached from the menu only.
    addKeyedAction(this, s("Excele Dosya Aktar"), s("Excel"), {}, [this] {
        exporting::exportGridAsked(ctx_, *grid_,
                                   {declaration_.exportName, s(exporting::kWorkbookFilter), {}});
    });
    addKeyedAction(this, s("Txt Dosya Aktar"), s("Txt"), {},
                   [this] { exportTo(s("Text (*.txt)"), s(".txt"), &exporting::ExportGridToText); });
    addKeyedAction(this, s("HTML Dosya Aktar"), s("Html"), {},
                   [this] { exportTo(s("HTML (*.html)"), s(".html"), &exporting::ExportGridToHtml); });
    addKeyedAction(this, s("Yenile/Güncelle"), s("Yenile"), {}, [this] { refresh(); });
    addKeyedAction(this, s("Çıkış"), s("CikisMenu"), {}, [this] { close(); });
}

// The flat form of the menu: new documents stand in it directly, without a submenu. Only the first
// gets Insert, as a key shared by several actions would trigger none of them.
void BrowseListForm::addShortMenu(const ShortMenu& menu) {
    for (std::size_t i = 0; i < declaration_.newDocuments.size(); ++i) {
        const NewDocumentCommand& command = declaration_.newDocuments[i];
        addKeyedAction(
            this, command.caption,
            command.objectName.isEmpty() ? s("Ekle_") + QString::number(i) : command.objectName,
            i == 0 ? QKeySequence(Qt::Key_Insert) : QKeySequence(),
            [this, i] { openNew(declaration_.newDocuments[i]); },
            ctx_.forms().isRegistered(command.className));
    }
    addKeyedAction(this, menu.changeCaption, s("Degistir"), Qt::CTRL | Qt::Key_D, [this, menu] {
        // openCurrent returns without a word when no row is current, so the message has to be
        // given here. It also comes before the check of the user's role.
        if (!currentRow()) {
            ctx_.prompter().information(menu.nothingToChange);
            return;
        }
        openCurrent(false);
    });
    addKeyedAction(this, menu.refreshCaption, s("Yenile"), {}, [this] { refresh(); });
}

// Index 1 is pages_[0]. Index 0, the list itself, and numbers outside the range give a null
// pointer.
QWidget* BrowseListForm::page(int index) const {
    return index >= 1 && std::size_t(index) <= pages_.size() ? pages_[std::size_t(index) - 1] : nullptr;
}

// Does nothing here; called after each successful read once the window is built.
void BrowseListForm::listed(const QDate&, const QDate&) {}

BrowseListForm::~BrowseListForm() {
    // The grids and their models read the declarations, which go before the widget's children do.
    delete grid_;
    delete linesGrid_;
    delete model_;
    delete linesModel_;
}

const std::vector<QVariantMap>& BrowseListForm::rows() const {
    return model_->rows();
}

// Lists declared with the same layout name share one stored layout.
QString BrowseListForm::iniName() const {
    return (declaration_.layoutName.isEmpty() ? declaration_.className : declaration_.layoutName) + s(".INI");
}

// Copies the rows as the grid shows them, after sorting and filtering. The positions returned
// index the model's full list.
std::vector<QVariantMap> BrowseListForm::shownRows() const {
    std::vector<QVariantMap> shown;
    const std::vector<QVariantMap>& read = model_->rows();
    for (const int row : shownSourceRows(grid_)) shown.push_back(read[std::size_t(row)]);
    return shown;
}

namespace {

// Names under which the arrangement is stored; a changed name no longer finds what was saved
// before.
const QString kArrangedGroupKey = QStringLiteral("GroupedBy");
const QString kArrangedFilterKey = QStringLiteral("Filter");

}  // namespace

void BrowseListForm::restoreArrangement() {
    // The header brought its sort column and direction back; the rows follow them. A file written while the
    // grid did not sort holds the header's default column, which the user never chose.
    QHeaderView* header = grid_->horizontalHeader();
    if (!header->isSortIndicatorShown()) {
        header->setSortIndicatorShown(true);
        header->setSortIndicator(-1, Qt::AscendingOrder);
    }
    // Section -1 means no sorting and leaves the rows in the statement's order.
    grid_->sortByColumn(header->sortIndicatorSection(), header->sortIndicatorOrder());
    footer_->groupBy(report_form::gridSetting(*grid_, iniName(), kArrangedGroupKey).toString());
    filterEdit_->setText(report_form::gridSetting(*grid_, iniName(), kArrangedFilterKey).toString());
}

void BrowseListForm::saveArrangement() {
    report_form::saveGridSetting(*grid_, iniName(), kArrangedGroupKey, footer_->groupedBy());
    report_form::saveGridSetting(*grid_, iniName(), kArrangedFilterKey, filterEdit_->text());
}

void BrowseListForm::refresh() {
    // The place in the grid is kept, not the document: with the fifth row selected, the fifth is
    // selected again, whatever it now holds. If the new list is shorter, the first row stays
    // selected, as listRange(false) left it.
    const int row = grid_->currentIndex().row();
    listRange(false);
    if (row >= 0 && row < grid_->model()->rowCount())
        grid_->selectRow(row);
}

void BrowseListForm::listRange(bool toLastRow) {
    // The statement's "?" marks must follow this order: company, then both dates if the list has a
    // range, then the declared parameters.
    QVariantList params{ctx_.sirketBilgileri().SIRKOD};
    if (declaration_.dateRange)
        params << from_->date() << to_->date();
    try {
        // When the read throws, `read_` keeps its old rows and the return below leaves the screen
        // as it was.
        read_ = ctx_.database()->rows(declaration_.rowsStatement, params + declaration_.rowsParameters);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    showChosen(toLastRow);
    if (built_)
        listed(from_->date(), to_->date());
}

// Opening the window and changing the choice go to the last row; the list button and refresh go to
// the first.
void BrowseListForm::showChosen(bool toLastRow) {
    std::vector<QVariantMap> rows;
    if (choice_ < 0) {
        rows = read_;
    } else {
        const auto& keeps = declaration_.choices[std::size_t(choice_)].keeps;
        for (const QVariantMap& row : read_)
            if (!keeps || keeps(row))
                rows.push_back(row);
    }
    // A filtered list's footer follows the rows the filter lets through.
    if (!filter_)
        footer_->setRows(rows);
    model_->setRows(std::move(rows));
    // Counted on the grid's model, so rows the filter holds back are not included and the selected
    // row is one that shows.
    const int shown = grid_->model()->rowCount();
    if (shown > 0)
        grid_->selectRow(toLastRow ? shown - 1 : 0);
    else
        showLines();
}

void BrowseListForm::search(const QString& typed, const QString& field) {
    const std::optional<double> number = format::numberIn(QVariant(typed));
    // Text that is empty or no number leaves the selection where it is.
    if (typed.isEmpty() || !number)
        return;
    const std::vector<QVariantMap>& listed = model_->rows();
    const QList<int> shown = shownSourceRows(grid_);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // The whole number must match: 12 finds 12 but not 120. `i` is the place in the grid and
        // shown[i] the place in the model; with shown = {4, 0, 2}, a match in model row 0 selects
        // grid row 1.
        if (listed[std::size_t(shown[i])].value(field).toDouble() == *number) {
            grid_->selectRow(int(i));
            return;
        }
    }
}

// Gives a copy, so a caller can go on using it after the model's rows are replaced. With no
// current row the result is empty.
std::optional<QVariantMap> BrowseListForm::currentRow() const {
    const int row = currentSourceRow(grid_);
    if (row < 0 || row >= int(model_->rows().size()))
        return std::nullopt;
    return model_->rows()[std::size_t(row)];
}

void BrowseListForm::showLines() {
    // Emptied first, so a missing row or a failed read shows no lines instead of those of another
    // document.
    lines_.clear();
    const std::optional<QVariantMap> row =
        declaration_.linesStatement.isEmpty() ? std::nullopt : currentRow();
    if (row) {
        QVariantList params{ctx_.sirketBilgileri().SIRKOD};
        // The keys follow the company, in the order the lines statement names them.
        for (const QString& key : declaration_.lineKeys) params << row->value(key);
        try {
            lines_ = ctx_.database()->rows(declaration_.linesStatement, params);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
    }
    linesModel_->setRows(lines_);
}

void BrowseListForm::openNew(const NewDocumentCommand& command) {
    // Without a current row the map is empty, and the number and account passed on become 0.
    const QVariantMap row = currentRow().value_or(QVariantMap{});
    session::DocumentOpenRequest request;
    request.FISTUR = command.type;
    request.SourceFISTUR = command.sourceType.value_or(0);
    request.FISNO = command.passesNumber ? num(row, "FISNO") : 0;
    request.FIRKOD = command.passesAccount ? num(row, "FIRKOD") : 0;
    lines_.clear();
    linesModel_->setRows(lines_);
    // Set before the form opens, so it is already there while the form is being created.
    if (command.flag)
        ctx_.sirketBilgileri().*command.flag = 1;
    ctx_.forms().open(command.className, std::any(request));
}

void BrowseListForm::openCurrent(bool viewOnly) {
    // Such a list opens every document for changing, even when viewing was asked, and skips the
    // role check. Elsewhere only roles S and A may change, while viewing needs no role.
    if (declaration_.everyoneChanges) {
        viewOnly = false;
    } else if (!viewOnly) {
        const QString& role = ctx_.sirketBilgileri().YETKI;
        if (role != QLatin1String("S") && role != QLatin1String("A")) {
            ctx_.prompter().warning(s("Değiştirme Yetkiniz Yok"));
            return;
        }
    }
    const std::optional<QVariantMap> row = currentRow();
    if (!row)
        return;
    // Only the whole part of the type counts: 2.7 is looked up as 2.
    const double type = std::trunc(row->value(declaration_.typeField).toDouble());
    // The first match wins, so an editor with a `serves` test must be declared before a general
    // one of the same type.
    const auto editor = std::find_if(
        declaration_.editors.begin(), declaration_.editors.end(),
        [type, &row](const ListEditor& e) { return e.type == type && (!e.serves || e.serves(*row)); });
    // A type without an editor, or one whose form is not registered, opens nothing and shows no
    // message.
    if (editor == declaration_.editors.end() || !ctx_.forms().isRegistered(editor->className))
        return;
    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISTUR = type;
    request.FISNO = num(*row, "FISNO");
    request.FATNO = num(*row, "FATNO");
    request.FISTAR = row->value(s("FISTAR")).toDate();
    request.FIRKOD = num(*row, "FIRKOD");
    request.FIRMAADI = row->value(s("FIRMAADI")).toString();
    request.ViewOnly = viewOnly;
    if (editor->flag)
        ctx_.sirketBilgileri().*editor->flag = 1;
    ctx_.forms().open(editor->className, std::any(request));
}

void BrowseListForm::exportTo(const QString& filter, const QString& extension,
                              void (*write)(QTableView&, const QString&)) {
    exporting::writeAskedFile(ctx_, {}, filter, extension, declaration_.exportName,
                              [this, write](const QString& fileName) { write(*grid_, fileName); });
}

// `picked` must be set, as calling an empty std::function throws. Both ways here, the double-click
// and Enter in the grid, are connected only when it is.
void BrowseListForm::pickCurrent() {
    if (const std::optional<QVariantMap> row = currentRow())
        declaration_.picked(*row);
}

// The try covers the whole function, because an exception must not pass through Qt's event
// handling.
bool BrowseListForm::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pickCurrent();
            return true;
        }
    }
    if ((watched == search_ || watched == secondSearch_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The search has already selected the row while typing; Enter only moves on to the
            // grid, and returning true keeps the key from going further.
            grid_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

void BrowseListForm::keyPressEvent(QKeyEvent* event) try {
    // The window's own keyed actions are tried first; a key none of them takes goes on to QWidget.
    if (!triggerKeyedAction(this, event))
        QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void BrowseListForm::closeEvent(QCloseEvent* event) try {
    // Stored on closing, while the grid, the footer and the filter box still exist; the destructor
    // deletes the grid.
    report_form::saveGridLayout(*grid_, iniName());
    if (filter_)
        saveArrangement();
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void refreshOpenList(session::FormContext& ctx, const QString& className) {
    // Nothing happens when no such form is open or when it is of another type, since the cast then
    // gives null.
    if (auto* list = dynamic_cast<BrowseListForm*>(ctx.forms().latest(className)))
        list->refresh();
}

// Declares every form class this list can open, both for existing and for new documents. A class
// named in both is declared once for each mention.
void declareListEditors(session::FormRegistry& registry, const BrowseListDeclaration& list) {
    for (const ListEditor& editor : list.editors)
        registry.declareListEditor(list.className, editor.className);
    for (const NewDocumentCommand& command : list.newDocuments)
        registry.declareListEditor(list.className, command.className);
}

}  // namespace zitra::browse
