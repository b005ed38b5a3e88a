/*
 * Builds a report window from its declaration and runs it. The filter panel's values go to the
 * declared listing, whose result fills the grid, the totals grids, the further pages and their
 * footers; print, design and export then read those models instead of listing again. A listing, a
 * row or list command and closing first post a row still being typed, and stop when that is
 * refused. pages_ runs parallel to the declared result pages, so both are read by the same index.
 */
#include "report_form/report_form.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "browse/grid_summary.h"
#include "browse/keyed_actions.h"
#include "browse/row_editor.h"
#include "browse/rows_model.h"
#include "db/db_error.h"
#include "db/statement_waits.h"
#include "export/export_question.h"
#include "report/preview_window.h"
#include "report/report.h"
#include "report_form/filter_panel.h"
#include "report_form/grid_layout_store.h"
#include "report_form/handed_datasets.h"
#include "report_form/listing_guard.h"
#include "report_form/range_condition.h"
#include "report_form/rows_dataset.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::report_form {

namespace {

// The list button stays disabled and the cursor busy while a listing runs, whatever way it ends.
class BusyListing {
  public:
    explicit BusyListing(QPushButton* button) : button_(button) {
        button_->setEnabled(false);
        // Qt keeps override cursors on a stack, so this push needs exactly the one restore in the
        // destructor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyListing() {
        QApplication::restoreOverrideCursor();
        button_->setEnabled(true);
    }

  private:
    QPushButton* button_;
};

QPushButton* commandButton(QWidget* parent, const QString& text, const QString& name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// The steps depend on their order: the declaration is adjusted before the commands are made from
// it, the actions exist before the grid copies them, and the layout stands before the tabs, the
// row count, the waiting text and the gauge are inserted into it.
ReportForm::ReportForm(session::FormContext& ctx, ReportDeclaration declaration, QWidget* parent)
    : QWidget(parent), ctx_(ctx), declaration_(std::move(declaration)) {
    setObjectName(declaration_.className);
    setWindowTitle(declaration_.caption);
    // The design size comes before the state: a window resized once maximised loses the state on a screen
    // without a window manager and keeps the design size there.
    resize(1000, 700);
    if (declaration_.staysOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    session::applyOpening(*this, declaration_.opening);
    const bool builtIn = bool(declaration_.builtInLayout);
    // These adjustments come before any button or action is made, because the code below asks
    // offersDesign and spreadsheetExport to decide which commands exist.
    if (declaration_.printLayout)
        declaration_.offersDesign = false;
    if (builtIn) {
        declaration_.spreadsheetExport = SpreadsheetExport::NotOffered;
        declaration_.offersDesign = false;
    }
    // The model works on this copy. retitleColumns() changes captions in it, while
    // declaration_.columns keeps the declared ones to go back to.
    columns_.columns = declaration_.columns;
    columns_.rowStyle = declaration_.rowStyle;
    columns_.bandedRows = declaration_.bandedRows;
    filters_ = new FilterPanel(ctx_, declaration_, this);
    model_ = new browse::RowsModel(columns_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("resultGrid"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int column = 0; column < declaration_.columns.size(); ++column)
        grid_->setColumnHidden(column, declaration_.columns[column].hidden);
    // Applied once the grid has its model and the declared columns are hidden, so what the kept
    // layout sets comes last.
    if (declaration_.keepsGridLayout)
        restoreGridLayout(*grid_, iniName());
    if (declaration_.rowEditing)
        makeRowsEditable();

    listButton_ = commandButton(this, declaration_.listCaption, QStringLiteral("Listele"));
    listButton_->setVisible(offersListButton(declaration_.listing));
    auto* printButton = commandButton(this, QStringLiteral("Yazdır"), QStringLiteral("Yazdir"));
    printButton->setVisible(!builtIn);
    grid_->setVisible(!builtIn);
    // Stays null when the export is not offered or its button has no caption. The pop-up entry
    // below depends on the first condition alone, so a window can have the entry without the
    // button.
    QPushButton* exportButton = nullptr;
    if (offersExportCommands(declaration_.spreadsheetExport) && !declaration_.exportButtonCaption.isEmpty())
        exportButton = commandButton(this, declaration_.exportButtonCaption, QStringLiteral("Excel"));
    auto* closeButton = commandButton(this, QStringLiteral("Çıkış "), QStringLiteral("Cikis"));
    closeButton->setShortcut(Qt::Key_Escape);
    closeButton->setVisible(declaration_.offersCloseButton);
    filters_->setListButton(listButton_);
    filters_->setOptionChosen([this] { list(); });
    // Sorts a copy, since rows() hands out a const reference, and sets it back. The footer is left
    // alone because the same rows are only put in another order.
    filters_->setSortChosen([this] {
        if (!declaration_.sortRows)
            return;
        std::vector<QVariantMap> rows = model_->rows();
        declaration_.sortRows(rows, filters_->values());
        model_->setRows(std::move(rows));
    });
    // Empties the result when an exclusive option is chosen. The main model is cleared before
    // setTotals(), which looks at it to decide whether the totals footers show figures. footer_ is
    // made further down, so this must not run before the constructor has got there.
    filters_->setExclusiveChosen([this] {
        summary_.clear();
        footerFigures_.reset();
        model_->setRows({});
        setTotals();
        setPages();
        footer_->setRows({});
    });
    ui::connect(listButton_, &QPushButton::clicked, this, &ReportForm::list);
    ui::connect(printButton, &QPushButton::clicked, this, &ReportForm::print);
    if (exportButton)
        ui::connect(exportButton, &QPushButton::clicked, this, &ReportForm::exportToSpreadsheet);
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    if (offersListButton(declaration_.listing))
        browse::addKeyedAction(this, declaration_.listCaption, QStringLiteral("listAction"), Qt::Key_F3,
                               [this] { list(); });
    if (!builtIn)
        browse::addKeyedAction(this, QStringLiteral("Yazdır"), QStringLiteral("printAction"), Qt::Key_F4,
                               [this] { print(); });
    for (const ReportDeclaration::OtherPrint& other : declaration_.otherPrints) {
        // The entry is captured by value, so the action keeps its own copy of the file name and
        // the direct flag after the loop has moved on.
        browse::addKeyedAction(this, other.caption, other.objectName, other.key, [this, other] {
            if (other.direct)
                printDirect(other.templateFile);
            else
                printWith(other.templateFile);
        });
        if (!other.designCaption.isEmpty())
            browse::addKeyedAction(this, other.designCaption, other.designObjectName, other.designKey,
                                   [this, file = other.templateFile] { designWith(file); });
    }
    if (offersExportCommands(declaration_.spreadsheetExport))
        browse::addKeyedAction(this, declaration_.exportEntryCaption, QStringLiteral("exportAction"),
                               Qt::Key_F5, [this] { exportToSpreadsheet(); });
    if (declaration_.offersDesign)
        browse::addKeyedAction(this, QStringLiteral("Form Dizayn"), QStringLiteral("designAction"),
                               declaration_.designKey, [this] { design(); });
    for (const RowCommand& command : declaration_.rowCommands)
        browse::addKeyedAction(this, command.caption, command.objectName, command.key, [this, command] {
            // The typed row is posted before the rows are read, so the command gets the row as
            // written; a refused row stops the command.
            if (!postTypedRow())
                return;
            const std::vector<QVariantMap>& rows = model_->rows();
            if (rows.empty())
                return;
            // Without a current cell the first row is taken, and a current row past the end falls
            // back to the last: row 5 of 3 rows gives index 2. The clamp needs at least one row,
            // which the check above ensures.
            const int current = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
            command.run(ctx_, rows[size_t(std::clamp(current, 0, int(rows.size()) - 1))]);
        });
    for (const ReportDeclaration::ListCommand& command : declaration_.listCommands)
        browse::addKeyedAction(this, command.caption, command.objectName, {}, [this, command] {
            // Unlike a row command, this one also runs on an empty list, and its function then
            // gets an empty vector.
            if (postTypedRow())
                command.run(ctx_, model_->rows());
        });
    browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("closeAction"), {},
                           [this] { close(); });
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The grid gets the actions that exist at this moment. A command added to the window after
    // this line would be missing from the grid's own pop-up menu.
    grid_->addActions(actions());
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);

    footer_ = new browse::GridSummary(declaration_.footer, declaration_.columns,
                                      declaration_.footerGroups ? browse::GridSummary::Grouping::ByColumn
                                                                : browse::GridSummary::Grouping::Off,
                                      this);
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->setVisible(!builtIn);
    // Makes one small grid with an optional footer and writes the pointers into the members passed
    // by reference. Without columns it returns null and leaves the model null, which is how
    // setTotals() and gridData() know that the grid does not exist. `declared` has to be a member
    // of the window, because the model goes on reading it after this call.
    const auto totalsBox = [this](const QString& caption, const QList<browse::BrowseColumn>& columns,
                                  const QList<FooterCell>& footer, browse::BrowseDeclaration& declared,
                                  browse::RowsModel*& model, QTableView*& grid, browse::GridSummary*& sums,
                                  const QString& name) -> QWidget* {
        if (columns.isEmpty())
            return nullptr;
        declared.columns = columns;
        model = new browse::RowsModel(declared, this);
        grid = new QTableView(this);
        grid->setObjectName(name + QStringLiteral("Grid"));
        grid->setModel(model);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setMaximumHeight(140);
        auto* box = new QWidget(this);
        if (footer.isEmpty()) {
            ui::Group{caption, {grid}}.attachTo(box);
            return box;
        }
        sums = new browse::GridSummary(footer, columns, browse::GridSummary::Grouping::Off, box);
        sums->setObjectName(name + QStringLiteral("Footer"));
        ui::Group{caption, {grid, sums}}.attachTo(box);
        return box;
    };
    QWidget* totals =
        totalsBox(declaration_.totalsCaption, declaration_.totalsColumns, declaration_.totalsFooter,
                  totalsColumns_, totalsModel_, totalsGrid_, totalsFooter_, QStringLiteral("totals"));
    // Only the box is hidden. The model is still filled by each listing, so the template gets its
    // totals dataset.
    if (totals && declaration_.totalsHidden)
        totals->hide();
    QWidget* secondTotals =
        totalsBox(declaration_.secondTotalsCaption, declaration_.secondTotalsColumns,
                  declaration_.secondTotalsFooter, secondTotalsColumns_, secondTotalsModel_,
                  secondTotalsGrid_, secondTotalsFooter_, QStringLiteral("secondTotals"));
    if (showsWaitingText(declaration_.whileListing)) {
        progress_ = new QLabel(declaration_.progressText, this);
        progress_->setObjectName(QStringLiteral("progressLabel"));
        progress_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        progress_->hide();
    }
    using namespace ui;
    const Column commands = exportButton ? Column{listButton_, printButton, exportButton, closeButton, st}
                                         : Column{listButton_, printButton, closeButton, st};
    // With a filters page the filters are not placed here: makeResultPages() puts them on their
    // own tab, and sets the tabs where the grid and the footer stand now.
    if (!declaration_.filtersPageCaption.isEmpty())
        Column{exportButton ? Row{listButton_, printButton, exportButton, st, closeButton}
                            : Row{listButton_, printButton, st, closeButton},
               grid_, footer_}
            .attachTo(this);
    else if (totals && secondTotals)
        Column{Row{filters_, commands, st}, grid_, footer_, Row{totals, secondTotals}}.attachTo(this);
    else if (totals || secondTotals)
        Column{Row{filters_, commands, st}, grid_, footer_, totals ? totals : secondTotals}.attachTo(this);
    else
        Column{Row{filters_, commands, st}, grid_, footer_}.attachTo(this);
    // Needs the layout attached just above, and must run before the row count is placed, since it
    // moves the footer to another parent.
    if (!declaration_.resultPages.empty() || !declaration_.filtersPageCaption.isEmpty())
        makeResultPages();
    if (!declaration_.rowCountCaption.isEmpty()) {
        rowCount_ = new QLabel(declaration_.rowCountCaption, this);
        rowCount_->setObjectName(QStringLiteral("rowCount"));
        // The footer's parent is the window itself or the result's tab, depending on whether there
        // are tabs, so the layout is looked up through the footer. The cast relies on that layout
        // being a box layout.
        auto* around = static_cast<QBoxLayout*>(footer_->parentWidget()->layout());
        around->insertWidget(around->indexOf(footer_) + 1, rowCount_);
    }
    // The waiting text and the gauge stand with the filters when these have a page of their own.
    auto* waiting = static_cast<QBoxLayout*>(filtersPage_ ? filtersPage_->layout() : layout());
    // The filters page ends in a stretch, so the text goes in just before it: with the filter row
    // and the stretch, count() is 2 and the text takes index 1. Without that page it is added at
    // the bottom of the window.
    if (progress_)
        waiting->insertWidget(filtersPage_ ? waiting->count() - 1 : waiting->count(), progress_);
    if (const GaugePlace place = gaugePlace(declaration_.whileListing); place != GaugePlace::None) {
        gauge_ = new QProgressBar(this);
        gauge_->setObjectName(QStringLiteral("g1"));
        gauge_->setRange(0, 100);
        gauge_->hide();
        // In place of the result, the gauge goes directly after the widget that list() hides, so
        // it shows up where the result stood. On a filters page it goes before the closing
        // stretch, and so below the waiting text inserted earlier.
        auto* column = static_cast<QBoxLayout*>(layout());
        if (filtersPage_)
            waiting->insertWidget(waiting->count() - 1, gauge_);
        else if (place == GaugePlace::InPlaceOfResult)
            column->insertWidget(column->indexOf(resultArea()) + 1, gauge_);
        else
            column->addWidget(gauge_);
    }
    if (!declaration_.notice.isEmpty()) {
        auto* notice = new QLabel(declaration_.notice.join(u'\n'), this);
        notice->setObjectName(QStringLiteral("notice"));
        notice->setStyleSheet(QStringLiteral("color: red;"));
        auto* box = new QWidget(this);
        ui::Group{declaration_.noticeTitle, {notice}}.attachTo(box);
        // Inserted at the top once everything else is placed; the insertions above look up their
        // neighbours first and are not shifted by it.
        static_cast<QBoxLayout*>(layout())->insertWidget(0, box);
    }
}

ReportForm::~ReportForm() {
    // What is typed when the window goes is no user's edit: the grid takes it apart with the rows.
    if (editor_)
        editor_->discardPending();
    // The grid's model reads the declared columns, which are this window's member: both go before it.
    delete grid_;
    // Each view goes before its model, and both go while the column declarations still exist:
    // members are destroyed before the QWidget base deletes its children. Deleting a child by hand
    // takes it off its parent's list, so Qt does not delete it a second time.
    delete model_;
    delete totalsGrid_;
    delete totalsModel_;
    delete secondTotalsGrid_;
    delete secondTotalsModel_;
    for (const std::unique_ptr<Page>& page : pages_) {
        delete page->grid;
        delete page->model;
    }
}

// Moves the grid and the footer out of the window's layout into a tab widget and builds a tab for
// each further page. The tabs stand in this order: filters, the result, the further pages;
// firstPageLast moves the result to the end.
void ReportForm::makeResultPages() {
    auto* column = static_cast<QBoxLayout*>(layout());
    // The place is noted before the grid is taken out. In a column of filter row, grid, footer and
    // totals it is 1, and the tabs inserted there at the end stand between the filter row and the
    // totals.
    const int at = column->indexOf(grid_);
    column->removeWidget(grid_);
    column->removeWidget(footer_);
    pageTabs_ = new QTabWidget(this);
    pageTabs_->setObjectName(QStringLiteral("resultPages"));
    if (!declaration_.filtersPageCaption.isEmpty()) {
        filtersPage_ = new QWidget(pageTabs_);
        filtersPage_->setObjectName(QStringLiteral("filtersPage"));
        ui::Column{ui::Row{filters_, ui::st}, ui::st}.attachTo(filtersPage_);
        pageTabs_->addTab(filtersPage_, declaration_.filtersPageCaption);
    }
    auto* first = new QWidget(pageTabs_);
    if (declaration_.firstPageExportName.isEmpty()) {
        ui::Column{grid_, footer_}.attachTo(first);
    } else {
        auto* exportButton =
            commandButton(first, declaration_.firstPageExportCaption, QStringLiteral("firstPageExcel"));
        ui::connect(exportButton, &QPushButton::clicked, this,
                    [this] { exportGrid(*grid_, declaration_.firstPageExportName, model_->rows().empty()); });
        pageExports_.append(exportButton);
        ui::Column{ui::Row{ui::st, exportButton}, grid_, footer_}.attachTo(first);
    }
    if (!declaration_.firstPageLast)
        pageTabs_->addTab(first, declaration_.firstPageCaption);
    for (const ReportDeclaration::ResultPage& declared : declaration_.resultPages) {
        // Each page lives on the heap because its model goes on reading page->columns. The pointer
        // moves into pages_ and the vector may grow, but the Page itself keeps its address.
        auto page = std::make_unique<Page>();
        page->columns.columns = declared.columns;
        page->columns.rowStyle = declared.rowStyle;
        auto* widget = new QWidget(pageTabs_);
        page->model = new browse::RowsModel(page->columns, this);
        page->grid = new QTableView(widget);
        page->grid->setObjectName(declared.name + QStringLiteral("Grid"));
        page->grid->setModel(page->model);
        page->grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        page->grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto* box = new QVBoxLayout(widget);
        if (!declared.exportCaption.isEmpty()) {
            auto* exportButton =
                commandButton(widget, declared.exportCaption, declared.name + QStringLiteral("Excel"));
            // The closure takes the grid and model pointers themselves, since `page` is moved away
            // at the end of this round of the loop. Whether the page is empty is asked at the
            // click, not now.
            ui::connect(exportButton, &QPushButton::clicked, this,
                        [this, grid = page->grid, model = page->model, name = declared.exportName] {
                            exportGrid(*grid, name, model->rows().empty());
                        });
            pageExports_.append(exportButton);
            auto* buttons = new QHBoxLayout;
            buttons->addStretch();
            buttons->addWidget(exportButton);
            box->addLayout(buttons);
        }
        box->addWidget(page->grid);
        if (!declared.footer.isEmpty()) {
            page->footer =
                new browse::GridSummary(declared.footer, declared.columns,
                                        declared.footerGroups ? browse::GridSummary::Grouping::ByColumn
                                                              : browse::GridSummary::Grouping::Off,
                                        widget);
            page->footer->setObjectName(declared.name + QStringLiteral("Footer"));
            box->addWidget(page->footer);
        }
        pageTabs_->addTab(widget, declared.caption);
        pages_.push_back(std::move(page));
    }
    if (declaration_.firstPageLast)
        pageTabs_->addTab(first, declaration_.firstPageCaption);
    // Covers the result tab's button as well as those of the pages. When they start hidden, the
    // first listing that comes back with a result shows them, even a result without rows; a
    // refused or failed one does not.
    for (QPushButton* button : std::as_const(pageExports_))
        button->setVisible(!declaration_.pageExportsAfterListing);
    // Runs after the tabs are added, since only a widget already in the tab widget can be brought
    // to the front. The grid was made with the page's widget as parent, so its parent is the tab
    // to show.
    for (std::size_t i = 0; i < declaration_.resultPages.size(); ++i)
        if (declaration_.resultPages[i].name == declaration_.frontPage)
            pageTabs_->setCurrentWidget(pages_[i]->grid->parentWidget());
    column->insertWidget(at, pageTabs_, 1);
}

// The widget list() hides and shows again when the result gives its place to the waiting text or
// the gauge.
QWidget* ReportForm::resultArea() const {
    // With the filters on a tab, the tabs stay: the result's own tab holds the grid.
    if (filtersPage_)
        return grid_;
    return pageTabs_ ? static_cast<QWidget*>(pageTabs_) : grid_;
}

void ReportForm::showFiltersPage() {
    if (filtersPage_)
        pageTabs_->setCurrentWidget(filtersPage_);
}

// Finds a page's grid by the declared name of the page; null when no page bears that name.
QTableView* ReportForm::pageGrid(const QString& name) const {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (declaration_.resultPages[i].name == name)
            return pages_[i]->grid;
    return nullptr;
}

void ReportForm::setPages(const QHash<QString, std::vector<QVariantMap>>& rows) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // A page the listing did not name gets an empty vector from value(), so its former rows go
        // instead of staying beside a new result. The footer is then summed from the model just
        // filled.
        pages_[i]->model->setRows(rows.value(declaration_.resultPages[i].name));
        if (pages_[i]->footer)
            pages_[i]->footer->setRows(pages_[i]->model->rows());
    }
}

// Must be called after the main model has its new rows: whether anything was listed is read from
// model_, not from the arguments.
void ReportForm::setTotals(std::vector<QVariantMap> totals, std::vector<QVariantMap> second) {
    if (totalsModel_)
        totalsModel_->setRows(std::move(totals));
    if (secondTotalsModel_)
        secondTotalsModel_->setRows(std::move(second));
    // A listing that found nothing shows no figures under its summaries: nothing was summed. One that found
    // rows shows every summary's sums, 0,00 where none of its rows went into a summary (an invoice list
    // without special tax).
    const bool listed = !model_->rows().empty();
    // A footer exists only where totalsBox() also made a model, so `model` needs no check of its
    // own once `sums` is set. Totals that hold rows are summed even when the result grid is empty.
    const auto sumUnder = [listed](browse::GridSummary* sums, const browse::RowsModel* model) {
        if (sums && !listed && model->rows().empty())
            sums->setRows({}, QStringList());
        else if (sums)
            sums->setRows(model->rows());
    };
    sumUnder(totalsFooter_, totalsModel_);
    sumUnder(secondTotalsFooter_, secondTotalsModel_);
}

QString ReportForm::iniName() const {
    return declaration_.iniName.isEmpty() ? declaration_.className + QStringLiteral(".INI")
                                          : declaration_.iniName;
}

const std::vector<QVariantMap>& ReportForm::rows() const {
    return model_->rows();
}

report::DataSources ReportForm::datasets() const {
    // Copies, so a preview or designer left open keeps what it was opened on.
    report::DataSources data;
    for (auto& [name, dataset] : gridData()) data.add(name, std::move(dataset));
    try {
        // printDatasets() returns only once it has read every dataset, so a failure in one leaves
        // out all the print datasets; those of the grids are already added above.
        for (auto& [name, dataset] : printDatasets()) data.add(name, std::move(dataset));
    } catch (const std::exception&) {
        // The designer opens without what could not be read; the print says why when it runs.
    }
    return data;
}

void ReportForm::focusFirstField() {
    if (QWidget* first = filters_->firstField())
        first->setFocus();
}

void ReportForm::takeRequest(const QVariantMap* row) {
    if (row)
        filters_->takeOpenerRow(*row);
}

void ReportForm::makeRowsEditable() {
    browse::RowEditDeclaration editing;
    editing.columns = declaration_.rowEditing->columns;
    editing.storedRow = [this](int row) { return model_->rows()[size_t(row)]; };
    editing.write = [this](const QVariantMap& stored, const QVariantMap& typed) {
        return declaration_.rowEditing->write(ctx_, stored, typed);
    };
    // After a write the model takes the row as written and the footer is summed again, unless the
    // listing gave figures of its own: those may cover more than the listed rows and cannot be
    // worked out from them.
    editing.written = [this](int row, const QVariantMap& written) {
        model_->replaceRow(row, written);
        if (!footerFigures_)
            footer_->setRows(model_->rows());
    };
    editing.tell = [this](const QString& message) { ctx_.prompter().information(message); };
    editing.failed = [this](const QString& message) { ctx_.prompter().error(message); };
    editor_ = new browse::InPlaceRowEditor(grid_, std::move(editing));
    // Replaces the read-only triggers and the whole-row selection set in the constructor, so this
    // must run after them. Typing goes into one cell, hence the selection by cell.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
}

// True when the rows cannot be edited or nothing stands in the way; on false the caller has to
// stop, as the typed row is still open.
bool ReportForm::postTypedRow() {
    return !editor_ || editor_->postPending();
}

// Shows the gauge at zero and returns the function that moves it. Without a gauge the returned
// function is empty, which ListRequest::advance() tests before calling it.
std::function<void(int)> ReportForm::gaugeShown() {
    if (!gauge_)
        return {};
    gauge_->setValue(0);
    gauge_->show();
    // The listing keeps the event loop from running, so an ordinary update would not be drawn
    // until it ended; repaint() draws at once.
    gauge_->repaint();
    return [this](int percent) {
        // Many rows share one percentage. A pass over 5000 rows reports 5000 times, but the value
        // changes only every 50 rows, so the gauge is drawn about a hundred times.
        if (percent == gauge_->value())
            return;
        gauge_->setValue(percent);
        gauge_->repaint();
    };
}

// Runs one listing from the filters to the filled grids. Nothing shown is replaced until the
// declared function has returned, so a failure on the way leaves the former result in place. The
// summary, footer figures and nothingToPrint_ are kept for later prints.
void ReportForm::list() {
    // The typed row is posted last in this condition, so nothing is written when no listing could
    // follow.
    if (!declaration_.list || !ctx_.database() || !postTypedRow())
        return;
    showFiltersPage();
    bool refused = false;
    bool quiet = false;
    QString emptyMessage = declaration_.emptyListMessage;
    {
        // The inner block ends the busy state before the closing messages: the button is enabled
        // and the cursor normal again when the user is told that nothing was found.
        BusyListing busy(listButton_);
        // The result gives its place to the waiting text or the gauge while the listing runs.
        const bool resultHidden = hidesResult(declaration_.whileListing);
        if (resultHidden)
            resultArea()->hide();
        if (progress_) {
            progress_->show();
            progress_->repaint();
        }
        // Defaults are written into the empty boxes first, so the values read next, which both the
        // check and the listing use, already hold them.
        filters_->applyEmptyDefaults();
        const FilterValues values = filters_->values();
        try {
            if (const std::optional<QString> text = firstNotWholeNumber(declaration_, values)) {
                filters_->emptyNamesBeside(*text);
                // Thrown to the handler below, so this refusal takes the same way out as one from
                // the listing itself. The check stands before the database is used: "12a" in a
                // whole-number box costs no query.
                throw ListRefused{notWholeNumberMessage(*text), true};
            }
            // The lambda limits the life of the LongStatements object to the listing itself; it is
            // gone before the result is put into the models.
            ListResult result = [&] {
                const db::LongStatements listing(*ctx_.database(), db::LongWork::ReportListing);
                return declaration_.list({ctx_, *ctx_.database(), values, gaugeShown()});
            }();
            if (!result.emptyMessage.isEmpty())
                emptyMessage = result.emptyMessage;
            quiet = result.quietWhenEmpty;
            nothingToPrint_ = result.nothingToPrint;
            summary_ = std::move(result.summary);
            footerFigures_ = std::move(result.footer);
            // The main rows go in before setTotals(), which asks the model whether anything was
            // listed.
            model_->setRows(std::move(result.rows));
            retitleColumns(result.captions);
            setTotals(std::move(result.totals), std::move(result.secondTotals));
            setPages(result.pages);
            for (QPushButton* button : std::as_const(pageExports_)) button->show();
        } catch (const ListRefused& refusal) {
            refused = true;
            // A refusal that does not keep the result empties everything a print would read, the
            // summary and the footer figures included, so no part of the former listing stays
            // behind. The models follow the same order as on success.
            if (!refusal.keepsResult) {
                nothingToPrint_ = false;
                summary_.clear();
                footerFigures_.reset();
                model_->setRows({});
                setTotals();
                setPages();
            }
            if (!refusal.message.isEmpty())
                ctx_.prompter().error(refusal.message);
        } catch (const std::exception& failure) {
            // A stored figure the sums cannot hold, or the database failing: what was listed before stays,
            // and no "nothing found" follows, since the listing never came to its end.
            refused = true;
            tellListingFailure(ctx_.prompter(), failure);
        }
        // Reached after success, refusal and failure alike. Figures given by the listing are
        // handed over as a single row, so the footer's sums over that row are those figures;
        // otherwise it sums what the grid holds now.
        footer_->setRows(footerFigures_ ? std::vector<QVariantMap>{*footerFigures_} : model_->rows());
        if (rowCount_)
            rowCount_->setText(model_->rows().empty() ? declaration_.rowCountCaption
                                                      : declaration_.rowCountCaption + u' ' +
                                                            QString::number(model_->rows().size()));
        if (progress_)
            progress_->hide();
        if (gauge_)
            gauge_->hide();
        if (resultHidden)
            resultArea()->show();
    }
    // The message needs a listing that ran to its end, found no rows, did not ask for silence and
    // has a text to show. The focus then goes back to the first filter for another try.
    if (!refused && !quiet && model_->rows().empty() && !emptyMessage.isEmpty()) {
        ctx_.prompter().information(emptyMessage);
        focusFirstField();
    }
    // Brings the result's tab forward only for rows that were found; showFiltersPage() at the
    // start has already put the filters in front for the other cases.
    if (!refused && filtersPage_ && declaration_.resultAfterListing && !model_->rows().empty())
        pageTabs_->setCurrentWidget(grid_->parentWidget());
    if (declaration_.builtInLayout && !model_->rows().empty())
        previewBuiltIn();
}

// Puts the layout compiled into the program over the rows just listed. The datasets are set before
// prepare(), as in prepareReport().
void ReportForm::previewBuiltIn() {
    report::Report report;
    report.setTemplate(declaration_.builtInLayout());
    setDatasets(report);
    report.prepare();
    preview_ = report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
}

void ReportForm::print() {
    showFiltersPage();
    // A layout compiled into the program stands in for the template file.
    printWith(declaration_.printLayout ? QString() : templateFile());
}

// The filters are read at the moment of the call, so an option changed after the listing already
// decides which template prints or opens in the designer.
QString ReportForm::templateFile() const {
    return declaration_.templateFor ? declaration_.templateFor(filters_->values())
                                    : declaration_.templateFile;
}

void ReportForm::printWith(const QString& templateFile) {
    const Printing& printing = declaration_.printing;
    // With the spreadsheet as target, a print becomes an export before the check for an empty
    // result; exportGrid() has an empty message of its own.
    if (printing.to == Printing::To::Spreadsheet) {
        exportToSpreadsheet();
        return;
    }
    // A report without an empty-print message prints its empty result, headings included.
    if ((model_->rows().empty() || nothingToPrint_) && !declaration_.emptyPrintMessage.isEmpty()) {
        ctx_.prompter().information(declaration_.emptyPrintMessage);
        focusFirstField();
        return;
    }
    report::Report report;
    // The compiled layout is used only for an empty name, so a further print with a template file
    // of its own still loads that file.
    if (declaration_.printLayout && templateFile.isEmpty()) {
        report.setTemplate(declaration_.printLayout());
        setDatasets(report);
        report.prepare();
    } else if (!prepareReport(report, templateFile)) {
        return;
    }
    bool toPrinter = false;
    // PrinterOrPreview asks the declaration with the current filters and falls back to the preview
    // when no function is set. Spreadsheet has already returned above and is named only to make
    // the switch complete.
    switch (printing.to) {
        case Printing::To::Printer:
            toPrinter = true;
            break;
        case Printing::To::PrinterOrPreview:
            toPrinter = printing.printerChosen && printing.printerChosen(filters_->values());
            break;
        case Printing::To::Preview:
        case Printing::To::PreviewAlone:
        case Printing::To::Spreadsheet:
            break;
    }
    if (toPrinter) {
        if (const report::Outcome printed = printer_(report); !printed)
            ctx_.prompter().error(printed.message);
        return;
    }
    preview_ = report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
    // The window is minimised once the preview is open, which leaves the preview alone in view.
    if (printing.to == Printing::To::PreviewAlone)
        showMinimized();
}

// Previews another template over the same datasets plus those in `further`. Unlike printWith() it
// does not ask whether rows are listed, so an empty result is previewed too.
void ReportForm::printAlso(const QString& templateFile,
                           const std::vector<ReportDeclaration::PrintDataset>& further) {
    report::Report report;
    if (!prepareReport(report, templateFile, further))
        return;
    preview_ = report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
}

// Loads the template, hands it the datasets and prepares it, in that order. A template that does
// not load and a dataset that fails are told to the user here, so callers only have to return on
// false.
bool ReportForm::prepareReport(report::Report& report, const QString& templateFile,
                               const std::vector<ReportDeclaration::PrintDataset>& further) {
    if (const report::Outcome loaded = report.load(templateFile); !loaded) {
        ctx_.prompter().error(loaded.message);
        return false;
    }
    // Setting the datasets reads the print datasets from the database at this moment, so it can
    // fail like a listing and is guarded like one.
    if (!guardListing(ctx_.prompter(), [&] { setDatasets(report, further); }))
        return false;
    report.prepare();
    return true;
}

std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> ReportForm::gridData() const {
    // The rows of each grid in the order gridDatasets() names them: a totals grid exists only when declared
    // with columns, as that order has it.
    std::vector<std::vector<QVariantMap>> rows{model_->rows(), {summary_}};
    // A grid that is not declared must be left out here just as gridDatasets() leaves out its
    // name. Otherwise the rows that follow would move up one place and be handed on under the
    // wrong names.
    if (totalsModel_)
        rows.push_back(totalsModel_->rows());
    if (secondTotalsModel_)
        rows.push_back(secondTotalsModel_->rows());
    for (const auto& page : pages_) rows.push_back(page->model->rows());
    const std::vector<HandedDataset> declared = gridDatasets(declaration_);
    std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> data;
    // With a totals grid, no second one and one further page, both lists have four entries:
    // result, summary, totals, page. The size check keeps the loop within the shorter list, and
    // each row vector is moved because it is a copy used once.
    for (std::size_t i = 0; i < declared.size() && i < rows.size(); ++i)
        data.emplace_back(declared[i].name,
                          std::make_shared<RowsDataset>(declared[i].fields, std::move(rows[i])));
    return data;
}

// Reads the declared print datasets and then those in `further`, by the filters as they stand now
// rather than at the last listing. Without a database it gives none. An exception from one of them
// goes to the caller.
std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> ReportForm::printDatasets(
    const std::vector<ReportDeclaration::PrintDataset>& further) const {
    std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> read;
    if (declaration_.printDatasets.empty() && further.empty())
        return read;
    if (!ctx_.database())
        return read;
    const FilterValues values = filters_->values();
    // The empty progress function means that advance() does nothing here: a print moves no gauge.
    const ListRequest request{ctx_, *ctx_.database(), values, {}};
    const db::LongStatements listing(*ctx_.database(), db::LongWork::ReportListing);
    for (const auto* declared : {&declaration_.printDatasets, &further})
        for (const ReportDeclaration::PrintDataset& dataset : *declared) {
            std::vector<QVariantMap> rows = dataset.rows(request);
            QStringList fields = dataset.fields;
            // Without declared fields the first row gives them, in the sorted order of the map's
            // keys. A column missing from that row is not handed on, and without rows the dataset
            // has no fields.
            if (fields.isEmpty() && !rows.empty())
                fields = rows.front().keys();
            read.emplace_back(dataset.name,
                              std::make_shared<RowsDataset>(std::move(fields), std::move(rows)));
        }
    return read;
}

void ReportForm::setDatasets(report::Report& report,
                             const std::vector<ReportDeclaration::PrintDataset>& further) const {
    for (auto& [name, dataset] : gridData()) report.setDataset(name, std::move(dataset));
    for (auto& [name, dataset] : printDatasets(further)) report.setDataset(name, std::move(dataset));
}

void ReportForm::printDirect(const QString& templateFile) {
    report::Report report;
    if (!prepareReport(report, templateFile))
        return;
    if (const report::Outcome printed = printer_(report); !printed)
        ctx_.prompter().error(printed.message);
}

void ReportForm::design() {
    showFiltersPage();
    designWith(templateFile());
}

void ReportForm::designWith(const QString& templateFile) {
    // The designer gets copies of the data from datasets(), so a listing run while it is open does
    // not change what it shows.
    designer_ = report_designer::openReportDesigner(ctx_, templateFile, datasets(), this,
                                                    report_designer::DesignerMode::Modeless,
                                                    declaration_.missingTemplate);
}

void ReportForm::exportToSpreadsheet() {
    showFiltersPage();
    const QString name = declaration_.exportName.isEmpty() ? declaration_.caption : declaration_.exportName;
    // Looks for the page named as the export's source. When no page is named or none matches, the
    // result grid is exported; the proposed file name is the same either way.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (!declaration_.exportPage.isEmpty() && declaration_.resultPages[i].name == declaration_.exportPage)
            return exportGrid(*pages_[i]->grid, name, pages_[i]->model->rows().empty());
    exportGrid(*grid_, name, model_->rows().empty());
}

void ReportForm::exportGrid(QTableView& grid, const QString& name, bool empty) {
    if (empty && !declaration_.emptyExportMessage.isEmpty()) {
        ctx_.prompter().information(declaration_.emptyExportMessage);
        return;
    }
    exporting::FileOpener opener;
    exporting::ExportedColumns columns = exporting::ExportedColumns::Shown;
    // The columns stay the shown ones except for AllColumns, and a file opener is given only for
    // ShownColumnsOpened. NotOffered is a real case here, since the pages' buttons and a print to
    // the spreadsheet come this way without asking that setting.
    switch (declaration_.spreadsheetExport) {
        case SpreadsheetExport::ShownColumnsOpened:
            opener = exporting::documentOpener(ctx_);
            break;
        case SpreadsheetExport::AllColumns:
            columns = exporting::ExportedColumns::All;
            break;
        case SpreadsheetExport::ShownColumns:
        case SpreadsheetExport::NotOffered:
            break;
    }
    exporting::exportGridAsked(ctx_, grid,
                               {name, QString::fromUtf8(exporting::kReportWorkbookFilter), opener, columns});
}

bool ReportForm::event(QEvent* event) try {
    // Each activation puts the focus on the first filter, also when the user comes back from
    // another window. The handler catches everything because an exception must not travel through
    // Qt's event loop.
    if (event->type() == QEvent::WindowActivate)
        focusFirstField();
    return QWidget::event(event);
} catch (...) {
    return ui::toldHandlerError(true);
}

void ReportForm::keyPressEvent(QKeyEvent* event) try {
    // The keyed actions are tried first, so the window's own keys win over the handling of Enter
    // below.
    if (browse::triggerKeyedAction(this, event))
        return;
    // Outside a dialog a push button does not take Enter by itself, so the key comes up to the
    // window and is turned into a click here. While a listing runs the button is disabled, and
    // click() does nothing.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && listButton_->hasFocus()) {
        listButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void ReportForm::showEvent(QShowEvent* event) try {
    // Taken before the filling, so it tells whether this showing is the one that fills the
    // choices.
    const bool first = !filled_;
    // The show event is Qt's own: a server that cannot give the choices is told here, the window opens
    // without them and tries again when it is shown next.
    if (first)
        ui::guarded([this] {
            filters_->fillChoices();
            // Set only once the choices are in. If filling fails, the flag stays false and the
            // next showing tries again.
            filled_ = true;
        })();
    QWidget::showEvent(event);
    // Lists only on the showing that filled the choices. If the first showing fails and the second
    // succeeds, the automatic listing runs at the second, and later showings do not repeat it.
    if (first && filled_ && listsWhenFirstShown(declaration_.listing))
        list();
} catch (...) {
    ui::tellCurrentException();
}

void ReportForm::closeEvent(QCloseEvent* event) try {
    // A typed row that cannot be posted keeps the window open, so the typing is not lost. The
    // layout is saved only once the close goes on.
    if (!postTypedRow()) {
        event->ignore();
        return;
    }
    if (declaration_.keepsGridLayout)
        saveGridLayout(*grid_, iniName());
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void ReportForm::retitleColumns(const QHash<QString, QString>& captions) {
    for (int i = 0; i < columns_.columns.size(); ++i) {
        browse::BrowseColumn& column = columns_.columns[i];
        // A field the listing did not retitle gets its declared caption back, so a title from an
        // earlier listing does not stay: if one listing renames a column and the next sends no
        // caption for it, the declared one returns. Both column lists have the same order, so one
        // index serves for both.
        const QString caption = captions.value(column.field, declaration_.columns.value(i).caption);
        if (column.caption != caption) {
            column.caption = caption;
            // The model is told only about captions that changed, since writing into columns_
            // alone would not make the header draw again.
            emit model_->headerDataChanged(Qt::Horizontal, i, i);
        }
    }
}

}  // namespace zitra::report_form
