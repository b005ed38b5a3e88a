/*
 * Shows the rows of a declared list in a grid, narrowed by group grids, a typed search, a supplier
 * or a status. Those choices become a ListQuery for run(), or for runFromEnd() when a list opens
 * on its last row; both remember the query in current_ and give the model a source that reads the
 * rows page by page. Typing lists nothing at once: it waits in typing_, and readers such as
 * currentRow() flush it first so that they answer for the text on screen. refresh() repeats
 * current_ and tries to keep the current row. Keys from the child widgets arrive through
 * eventFilter().
 */
#include "browse/browser_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

#include "browse/rows_model.h"
#include "browse/split_search.h"
#include "browse/typing_pause.h"
#include "format/turkish_case.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"
#include "ui/lazy_combo_box.h"
#include "ui/typed_capitals.h"

namespace zitra::browse {

namespace {

QTableView* makeGrid(QWidget* parent, const QString& name) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    return view;
}

}  // namespace

// Builds the widgets and reads just the first group level from the database. No rows are listed
// here: that waits for showOpeningRows() or another call that runs a query.
BrowserWidget::BrowserWidget(BrowseDeclaration declaration, db::Database& db, QString company,
                             QWidget* parent)
    : QWidget(parent), list_(std::move(declaration)), db_(db), company_(std::move(company)) {
    auto* groupRow = new QWidget(this);
    auto* groupLayout = new QHBoxLayout(groupRow);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    for (int level = 0; level < list_.groups.size(); ++level) {
        auto* view = makeGrid(this, QStringLiteral("groupGrid%1").arg(level));
        // Column 0 holds the group's code and stays hidden, column 1 shows its name; groupCode()
        // and groupRows() rely on this order.
        auto* model = new QStandardItemModel(0, 2, view);
        model->setHorizontalHeaderLabels({QString(), list_.groups.at(level).columnCaption});
        view->setModel(model);
        view->hideColumn(0);
        view->horizontalHeader()->setStretchLastSection(true);
        view->installEventFilter(this);
        ui::connect(view, &QTableView::clicked, this, [this, level](const QModelIndex& index) {
            // On the last level a single click filters only when the declaration asks for it;
            // otherwise it takes the double-click below. Upper levels answer a single click in
            // either case, since they also have to open the level under them.
            if (level + 1 < list_.groups.size() || list_.lastLevelFiltersOnClick)
                chooseGroup(level, index.row());
        });
        ui::connect(view, &QTableView::doubleClicked, this,
                    [this, level](const QModelIndex& index) { chooseGroup(level, index.row()); });
        groupViews_.push_back(view);
        groupModels_.push_back(model);
        groupLayout->addWidget(view);
    }
    groupRow->setVisible(!list_.groups.isEmpty());

    grid_ = makeGrid(this, QStringLiteral("DBGrid1"));
    model_ = new RowsModel(list_, grid_);
    grid_->setModel(model_);
    for (int i = 0; i < list_.columns.size(); ++i) grid_->setColumnHidden(i, list_.columns.at(i).hidden);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    // Reaching the top of the bar is what reads earlier rows of a list read from its end;
    // fetchEarlierAtTop() sorts out the other movements of the bar.
    ui::connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fetchEarlierAtTop(); });
    ui::connect(grid_, &QTableView::doubleClicked, this, [this] {
        // A search still waiting is run first, so the pick is made from the rows of the text
        // typed, not from those it is about to replace.
        runPendingSearch();
        emit pickRequested();
    });
    typing_ = new TypingPause([this] { search(); }, this);

    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName(QStringLiteral("kr"));
    for (const SearchKind& kind : list_.searchKinds) kindBox_->addItem(kind.caption);
    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName(QStringLiteral("Edit1"));
    searchEdit_->setToolTip(QStringLiteral("ARANACAK BİLGİYİ YAZDIKTAN SONRA ENTER TUŞUNA BASINIZ "));
    ui::showFocusInNavy(searchEdit_);
    searchEdit_->installEventFilter(this);
    ui::connect(searchEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // An exact-prefix kind matches letter case, so it takes the text as typed; the name rule folds case
        // anyway and shows it raised.
        const int kind = kindBox_->currentIndex();
        const bool asTyped =
            kind >= 0 && kind < int(list_.searchKinds.size()) && list_.searchKinds.at(kind).exactPrefix;
        const QString upper = asTyped ? text : format::toUpperTurkish(text);
        // setText() does not emit textEdited, so this handler does not call itself. It does move
        // the cursor to the end, hence the position is put back for a user typing in the middle of
        // the text.
        if (upper != text) {
            const int cursor = searchEdit_->cursorPosition();
            searchEdit_->setText(upper);
            searchEdit_->setCursorPosition(cursor);
        }
        typing_->typed();
    });
    // A field per search kind: typing in one searches its kind, through the one search edit kept hidden.
    QWidget* kindFields = new QWidget(this);
    if (list_.fieldPerSearchKind) {
        auto* row = new QHBoxLayout(kindFields);
        row->setContentsMargins(0, 0, 0, 0);
        for (int kind = 0; kind < list_.searchKinds.size(); ++kind) {
            auto* field = new QLineEdit(kindFields);
            field->setObjectName(QStringLiteral("search%1").arg(kind));
            ui::showFocusInNavy(field);
            field->installEventFilter(this);
            // Capitals first: the search takes the field's text as they left it.
            ui::typeInCapitals(field);
            ui::connect(field, &QLineEdit::textEdited, this, [this, field, kind] {
                // search() reads the kind and the text from kindBox_ and searchEdit_, so both are
                // set before the pause starts. Setting them from code emits no textEdited: the
                // handler of searchEdit_ stays out, and the text is taken as it stands in this
                // field.
                kindBox_->setCurrentIndex(kind);
                searchEdit_->setText(field->text());
                typing_->typed();
            });
            row->addWidget(new QLabel(list_.searchKinds.at(kind).caption, kindFields));
            row->addWidget(field);
            kindFields_.push_back(field);
        }
    }
    kindFields->setVisible(list_.fieldPerSearchKind);
    allButton_ = new QPushButton(list_.allRowsLabel, this);
    allButton_->setObjectName(QStringLiteral("allRows"));
    ui::connect(allButton_, &QPushButton::clicked, this, [this] { run(allRowsQuery(list_)); });

    QWidget* supplierRow = new QWidget(this);
    if (list_.supplier) {
        // Every account of the company is a possible supplier: they are read when the user reaches for
        // the box, not each time the list opens.
        supplierBox_ = new ui::LazyComboBox(
            [this](QComboBox& box) {
                const Statement suppliers = supplierListStatement(list_, company_);
                for (const auto& row : db_.rows(suppliers.sql, suppliers.params))
                    box.addItem(row.value(QStringLiteral("NAME")).toString(),
                                row.value(QStringLiteral("CODE")));
            },
            this);
        supplierBox_->setObjectName(QStringLiteral("supplier"));
        // The blank first entry carries a null key, which filterBySupplier() ignores. F3 returns
        // to it by index 0, so it has to stay first.
        supplierBox_->addItem(QString(), QVariant());
        supplierBox_->installEventFilter(this);
        ui::connect(supplierBox_, &QComboBox::activated, this, [this] { filterBySupplier(); });
        ui::Row{list_.supplier->caption, supplierBox_}.attachTo(supplierRow);
    }
    QWidget* statusRow = new QWidget(this);
    if (list_.status) {
        statusBox_ = new QComboBox(this);
        statusBox_->setObjectName(QStringLiteral("durumu"));
        statusBox_->addItems(list_.status->captions);
        // activated comes only from the user's own choice, also when the same entry is chosen
        // again; an index set from code lists nothing.
        ui::connect(statusBox_, &QComboBox::activated, this,
                    [this](int choice) { run(statusQuery(list_, choice)); });
        ui::Row{list_.status->caption, statusBox_}.attachTo(statusRow);
    }
    allButton_->setVisible(!list_.allRowsLabel.isEmpty());
    searchBar_ = new QWidget(this);
    searchBar_->setObjectName(QStringLiteral("searchBar"));
    ui::Row{"Arama  Türü", kindBox_, "Aranacak Bilgi", searchEdit_, allButton_, supplierRow, statusRow}
        .attachTo(searchBar_);
    // The all-rows button and the supplier and status boxes sit in this bar, so a list with a
    // field per search kind hides them together with it.
    searchBar_->setVisible(!list_.fieldPerSearchKind);
    ui::Column{groupRow, grid_, searchBar_, kindFields}.attachTo(this);

    if (!groupViews_.empty())
        fillGroupLevel(0, {});
}

BrowserWidget::~BrowserWidget() {
    // Has to happen in the destructor's body: the members are destroyed right after it, and only
    // then does the QWidget base delete the child widgets, whose handlers use those members.
    hideWhileMembersLive(this);
}

// Opens on the first row or, with openingOnLastRow, on the last. Without a limit the last rows are
// read from the end, which spares reading the whole list. With a limit the query runs from its
// start, all its rows are fetched and the last becomes current: of 200 rows, index 199.
void BrowserWidget::showOpeningRows() {
    const ListQuery opening = openingQuery(list_);
    if (list_.openingOnLastRow && opening.limit == 0) {
        runFromEnd(opening);
        return;
    }
    run(opening);
    if (list_.openingOnLastRow) {
        model_->fetchAll();
        if (!model_->rows().empty())
            setCurrentIndex(static_cast<int>(model_->rows().size()) - 1);
    }
}

void BrowserWidget::refresh() {
    if (beforeListing_ && !beforeListing_())
        return;
    // Text not yet searched for wins over the old query: flushing runs the new search, and
    // repeating current_ as well would only list rows about to be replaced.
    if (typing_->waiting()) {
        typing_->flush();
        return;
    }
    const int keep = currentIndex();
    // Row numbers of a list read from its end shift as earlier pages arrive, so the distance from
    // the last row is kept instead. With 50 rows read and row 40 current, fromLast is 9; if the
    // new reading brings 20 rows, the row is 20 - 1 - 9 = 10. Earlier pages are read until that
    // distance is covered. If the list has become too short, the last row stays current.
    if (fromEnd_) {
        // The same row counted from the end, where the list was read from.
        const int fromLast = static_cast<int>(model_->rows().size()) - 1 - keep;
        runFromEnd(current_);
        while (static_cast<int>(model_->rows().size()) <= fromLast && model_->canFetchEarlier())
            model_->fetchEarlier();
        const int row = static_cast<int>(model_->rows().size()) - 1 - fromLast;
        if (keep >= 0 && row >= 0)
            setCurrentIndex(row);
        return;
    }
    run(current_);
    // run() has gone back to the first row and may have read only the first page, so the pages up
    // to the old row are needed before it can be chosen. When the list is now shorter than that,
    // the first row stays current.
    model_->fetchThrough(keep);
    if (keep >= 0 && keep < static_cast<int>(model_->rows().size()))
        setCurrentIndex(keep);
}

// Keeps a filter on one column beside whatever query is run; no value removes it. The sources copy
// the filter when they are made, so the rows have to be listed again for it to count. If
// beforeListing_ refuses that, the filter waits for the next listing.
void BrowserWidget::setLocalFilter(const std::optional<std::pair<QString, QVariant>>& filter) {
    localFilter_.reset();
    if (filter)
        localFilter_ = LocalFilter{filter->first, filter->second};
    refresh();
}

void BrowserWidget::setTypingPause(std::chrono::milliseconds pause) {
    typing_->setPause(pause);
}

void BrowserWidget::runPendingSearch() {
    typing_->flush();
}

// Although const, this can run a waiting search and reads all remaining pages, which is costly on
// a long list. The reference is to the model's own rows, so a later listing changes what it shows.
const std::vector<QVariantMap>& BrowserWidget::rows() const {
    typing_->flush();
    model_->fetchAll();
    return model_->rows();
}

// Neither flushes the search nor fetches: the row must be among those already read. An index
// outside them, negative ones included, makes at() throw.
const QVariantMap& BrowserWidget::listedRow(int row) const {
    return model_->rows().at(static_cast<std::size_t>(row));
}

// Gives a copy of the row, after a waiting search has been run, or nothing when the list is empty.
std::optional<QVariantMap> BrowserWidget::currentRow() const {
    typing_->flush();
    const int row = currentIndex();
    if (row < 0 || row >= static_cast<int>(model_->rows().size()))
        return std::nullopt;
    return model_->rows()[static_cast<std::size_t>(row)];
}

int BrowserWidget::currentIndex() const {
    const QModelIndex index = grid_->currentIndex();
    if (index.isValid())
        return index.row();
    // Rows without a current cell in the grid count as standing on the first one; -1 means there
    // are no rows.
    return model_->rows().empty() ? -1 : 0;
}

void BrowserWidget::setCurrentIndex(int row) {
    // The row must be read before its index is asked for: an index for a row the model does not
    // hold is invalid, and setting it would clear the current row.
    model_->fetchThrough(row);
    // The grid may show the rows through an editing layer (row_editor.h), with the same row numbers.
    grid_->setCurrentIndex(grid_->model()->index(row, 0));
}

// The check can stop a listing by returning false, and the rows shown then stay. One refresh() may
// ask it twice, there and again in run(), so it must bear repeated calls.
void BrowserWidget::setBeforeListing(std::function<bool()> check) {
    beforeListing_ = std::move(check);
}

void BrowserWidget::replaceRow(int row, const QVariantMap& values) {
    model_->replaceRow(row, values);
}

// Gives the code and name of each group shown at the level, top to bottom. The code comes from
// UserRole, so it keeps its database type instead of being turned into text.
std::vector<std::pair<QVariant, QString>> BrowserWidget::groupRows(int level) const {
    std::vector<std::pair<QVariant, QString>> result;
    QStandardItemModel* model = groupModels_.at(static_cast<std::size_t>(level));
    for (int row = 0; row < model->rowCount(); ++row)
        result.emplace_back(model->item(row, 0)->data(Qt::UserRole), model->item(row, 1)->text());
    return result;
}

// Lists the query from its first row. The check comes before anything is touched, so a refusal
// leaves the rows, current_ and a waiting search as they were.
void BrowserWidget::run(const ListQuery& query) {
    if (beforeListing_ && !beforeListing_())
        return;
    // Whatever lists rows now replaces a search still waiting for typing to pause.
    typing_->cancel();
    // refresh() passes current_ itself, which makes this a harmless self-assignment. The source
    // below captures its own copies of query and filter, because it is called again for later
    // pages, when both members may have changed.
    current_ = query;
    fromEnd_ = false;
    model_->setSource([this, query, filter = localFilter_](int offset, int count) {
        return readPage(db_, list_, company_, query, filter, offset, count);
    });
    if (!model_->rows().empty())
        setCurrentIndex(0);
}

// Lists the query from its last page backwards and makes the last row current. fromEnd_ tells
// refresh() and fillGridFromEnd() that the rows were read this way.
void BrowserWidget::runFromEnd(const ListQuery& query) {
    typing_->cancel();
    current_ = query;
    fromEnd_ = true;
    {
        // The grid's bar goes back to the top as the rows are replaced: that is no user scrolling up.
        const QScopedValueRollback listing(listing_, true);
        model_->setSourceFromEnd([this, query, filter = localFilter_](int offset, int count) {
            const Statement page = pageStatement(list_, company_, query, filter, offset, count, true);
            return db_.rows(page.sql, page.params);
        });
        if (!model_->rows().empty())
            setCurrentIndex(static_cast<int>(model_->rows().size()) - 1);
    }
    // Once the grid has laid the rows out, it shows the last one.
    QMetaObject::invokeMethod(this, ui::guarded([this] { fillGridFromEnd(true); }), Qt::QueuedConnection);
}

// Reads the page before the first row once the user has scrolled to the top. It does nothing while
// runFromEnd() replaces the rows, when nothing earlier is left, or while the grid is hidden.
void BrowserWidget::fetchEarlierAtTop() {
    QScrollBar* bar = grid_->verticalScrollBar();
    if (listing_ || !model_->canFetchEarlier() || !grid_->isVisible() || bar->value() > bar->minimum())
        return;
    // rowAt() gives -1 when no row lies at the top edge; row 0 is taken then.
    const int top = std::max(0, grid_->rowAt(0));
    const int came = model_->fetchEarlier();
    if (came == 0)
        return;
    // The rows on screen stay where they were, the new ones above them.
    grid_->doItemsLayout();
    // The row that was on top has moved down by the number of rows added: with row 0 on top and 50
    // rows read, it is now row 50. Scrolling there also takes the bar off the top, so the next
    // page waits until the user scrolls up again.
    grid_->scrollTo(grid_->model()->index(top + came, 0), QAbstractItemView::PositionAtTop);
}

void BrowserWidget::fillGridFromEnd(bool showCurrent) {
    if (!fromEnd_ || !grid_->isVisible())
        return;
    // A grid taller than the rows read so far has no scroll bar to scroll up with: it reads until it has.
    grid_->doItemsLayout();
    QScrollBar* bar = grid_->verticalScrollBar();
    bool read = false;
    // Equal ends of the bar mean that all rows fit in the grid. The layout is redone after each
    // page because the bar's range is worked out there; the loop ends when the bar can move or no
    // earlier row comes.
    while (bar->maximum() == bar->minimum() && model_->fetchEarlier() > 0) {
        read = true;
        grid_->doItemsLayout();
    }
    // When nothing was read and the caller did not ask for the current row, as on a resize, the
    // grid stays where the user scrolled it.
    if ((showCurrent || read) && grid_->currentIndex().isValid())
        grid_->scrollTo(grid_->currentIndex());
}

// Refills one level with the groups under parentCodes, the outermost level's code first; level 0
// has no parents.
void BrowserWidget::fillGroupLevel(int level, const QVariantList& parentCodes) {
    QStandardItemModel* model = groupModels_.at(static_cast<std::size_t>(level));
    model->removeRows(0, model->rowCount());
    const Statement statement = groupLevelStatement(list_, company_, level, parentCodes);
    for (const auto& row : db_.rows(statement.sql, statement.params)) {
        auto* code = new QStandardItem(row.value(QStringLiteral("CODE")).toString());
        // The code is kept as the database gave it, beside its text form, so that queries get a
        // value of the original type.
        code->setData(row.value(QStringLiteral("CODE")), Qt::UserRole);
        model->appendRow({code, new QStandardItem(row.value(QStringLiteral("NAME")).toString())});
    }
}

// Gives a null value for a row outside the level, such as the -1 of a grid without a current row;
// chooseGroup() takes null as nothing chosen.
QVariant BrowserWidget::groupCode(int level, int row) const {
    QStandardItemModel* model = groupModels_.at(static_cast<std::size_t>(level));
    if (row < 0 || row >= model->rowCount())
        return {};
    return model->item(row, 0)->data(Qt::UserRole);
}

// Filters the rows by the group and opens the level under it. Choosing in level 1 of three
// collects the code of the current row of level 0, then the chosen code, and fills level 2 with
// the groups under both. The rows' query itself gets only the level and the chosen code.
void BrowserWidget::chooseGroup(int level, int row) {
    const QVariant code = groupCode(level, row);
    if (code.isNull())
        return;
    const int next = level + 1;
    if (next < static_cast<int>(groupViews_.size())) {
        QVariantList parents;
        for (int upper = 0; upper < level; ++upper)
            parents.append(
                groupCode(upper, groupViews_[static_cast<std::size_t>(upper)]->currentIndex().row()));
        parents.append(code);
        // The sub level opens before the rows are listed; the level below it keeps what it showed.
        fillGroupLevel(next, parents);
    }
    run(groupQuery(list_, level, code));
}

void BrowserWidget::search() {
    // The index is -1 when the list declares no search kinds; nothing is listed then.
    if (kindBox_->currentIndex() >= 0)
        run(searchQuery(list_, kindBox_->currentIndex(), searchEdit_->text()));
}

void BrowserWidget::filterBySupplier() {
    const QVariant key = supplierBox_->currentData();
    // The blank entry leaves the rows as they are instead of listing all of them.
    if (!key.isNull())
        run(supplierQuery(list_, key));
}

bool BrowserWidget::eventFilter(QObject* watched, QEvent* event) {
    // A grid taller than the rows read so far shows no scroll bar to scroll up with.
    if (grid_ && watched == grid_->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        QMetaObject::invokeMethod(this, ui::guarded([this] { fillGridFromEnd(false); }),
                                  Qt::QueuedConnection);
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
    const bool searchField = watched == searchEdit_ ||
                             std::find(kindFields_.begin(), kindFields_.end(), watched) != kindFields_.end();
    // Enter picks the current row from a search field as well as from the grid. The press is
    // consumed, so neither widget handles it again.
    if ((searchField || watched == grid_) && enter && press) {
        runPendingSearch();
        emit pickRequested();
        return true;
    }
    // Up or Down leaves a search field for the grid on the key's release. The grid never gets the
    // press, so its current row does not move on arrival.
    if (searchField && arrow && ui::isOwnKeyRelease(watched, event)) {
        grid_->setFocus();
        return true;
    }
    if (watched == supplierBox_ && press && key->key() == Qt::Key_F3) {
        // Setting the index from code emits no activated, so F3 empties the box without listing
        // rows again.
        supplierBox_->setCurrentIndex(0);
        return true;
    }
    for (std::size_t level = 0; level < groupViews_.size(); ++level) {
        // The last level always answers the arrows; the levels above it only where
        // lastLevelFiltersOnClick is set.
        const bool reacts = level + 1 == groupViews_.size() || list_.lastLevelFiltersOnClick;
        if (watched == groupViews_[level] && arrow && press && reacts)
            // The group current before the cursor moves is the one that filters.
            chooseGroup(static_cast<int>(level), groupViews_[level]->currentIndex().row());
    }
    // The arrow is not consumed above, so the group grid still moves its own cursor afterwards.
    return QWidget::eventFilter(watched, event);
}

}  // namespace zitra::browse
