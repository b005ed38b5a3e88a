/*
 * Shows a small modal list of one table's rows and answers the row picked, or nothing. The
 * constructor builds the fields from its own copy of the definition, loads the code-to-name tables
 * and then reads the opening rows. After that reload() and a narrowing search() refill the grid
 * from the database, and searched_ records which of them did, so that a changed state or group
 * repeats the right read. State and group choices are written into the copy's filters, which both
 * reads use. Locating, exact finding and lookup narrowing work on the rows already in the model.
 * Double-click, Enter, Esc and closing the window end in finish(), which runs a pending search
 * before it settles the answer.
 */
#include "code_forms/code_pick_list.h"

#include "browse/column_room.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "browse/name_search.h"
#include "browse/side_windows.h"
#include "browse/typing_pause.h"
#include "card_form/number_keys.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/company_table.h"
#include "code_forms/rows_model.h"
#include "format/number_text.h"
#include "session/lookup_items.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/numeric_key_filters.h"
#include "ui/typed_capitals.h"
#include "ui/window_actions.h"

namespace zitra::code_forms {

namespace {

// Tells the columns that named() fills from another table apart from those the list's own table
// holds; selectedColumns() leaves the former out of the SELECT.
bool isNameColumn(const PickListDefinition& definition, const QString& column) {
    return std::any_of(
        definition.nameColumns.cbegin(), definition.nameColumns.cend(),
        [&column](const PickListDefinition::NameColumn& name) { return name.column == column; });
}

// Builds the column list shared by the opening read and the searches, so both give rows of the
// same shape. With shown columns KODU, ADI, GRUPADI, where GRUPADI is a name column over GRUP, and
// KODU, ADI returned, the result is KODU, ADI, GRUP.
QStringList selectedColumns(const PickListDefinition& definition) {
    QStringList columns;
    for (const GridColumn& column : definition.columns)
        if (!isNameColumn(definition, column.column))
            columns << column.column;
    // The code behind each name has to be read even when it is not shown, because named() looks
    // the name up by it.
    for (const PickListDefinition::NameColumn& name : definition.nameColumns)
        if (!columns.contains(name.codeColumn))
            columns << name.codeColumn;
    for (const QString& column : definition.returned) {
        if (!columns.contains(column))
            columns << column;
    }
    return columns;
}

}  // namespace

// The definition is taken by value and kept: state and group choices later change its filters, and
// the caller's definition must not change with them.
CodePickList::CodePickList(session::FormContext& context, PickListDefinition definition, QWidget* parent)
    : QDialog(parent), context_(context), definition_(std::move(definition)) {
    setObjectName(definition_.className);
    setWindowTitle(definition_.caption);

    // Created even when the list shows no search field, so search(), eventFilter() and the
    // destructor can use it without a null check.
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("ara"));
    search_->installEventFilter(this);
    auto* searchLabel = new QLabel(definition_.searchLabel);
    // Locate fields take the place of the single search field, so a list that has them hides it
    // even if a search label is set.
    const bool hasSearch = !definition_.searchLabel.isEmpty() && definition_.locateFields.isEmpty();
    search_->setVisible(hasSearch);
    searchLabel->setVisible(hasSearch);
    if (definition_.searchInNavy)
        ui::showFocusInNavy(search_);
    typing_ = new browse::TypingPause([this] { search(); }, this);
    // Moving to a row costs nothing; only a search that reads the table waits for typing to pause.
    if (definition_.search == SearchMode::Narrow)
        typing_->setPause(context_.clock().typingPause());
    else
        typing_->setPause({});
    // The flag is set before the pause is told, so the search sees it whenever it runs. Clearing
    // the field by Backspace in the grid comes through here too and therefore counts as typing.
    ui::connect(search_, &QLineEdit::textChanged, this, [this] {
        typedSearch_ = true;
        typing_->typed();
    });
    if (definition_.searchInCapitals)
        ui::typeInCapitals(search_);
    // Fills names_ in the order of nameColumns, because named() pairs the two by index; it must be
    // done before the first reload(). Codes are keyed by their text, so a number 7 and a text "7"
    // meet. If a KODU occurs twice, the row read last gives the name.
    for (const PickListDefinition::NameColumn& name : definition_.nameColumns) {
        QHash<QString, QVariant> byCode;
        const QString sql = QStringLiteral("SELECT KODU, ADI FROM %1").arg(name.table) +
                            (name.perCompany ? QStringLiteral(" WHERE SIRKOD = ?") : QString());
        // The bound values must match the SQL above: one company code when the WHERE is there,
        // none otherwise.
        for (const QVariantMap& row : requireDatabase(context_).rows(
                 sql, name.perCompany ? QVariantList{context_.sirketBilgileri().SIRKOD} : QVariantList{}))
            byCode.insert(row.value(QStringLiteral("KODU")).toString(), row.value(QStringLiteral("ADI")));
        names_ << byCode;
    }

    model_ = new RowsModel(definition_.columns, this);
    grid_ = makeReadOnlyGrid(model_, QStringLiteral("liste"));
    grid_->setAlternatingRowColors(definition_.alternatingRows);
    grid_->installEventFilter(this);
    ui::connect(grid_, &QTableView::doubleClicked, this, [this] { finish(PickResult::Ok); });
    // "Ekle" opens its window beside the modal list, which reads its rows again when that window closes.
    sideWindows_ = new browse::SideWindows(this, [this] { reload(); });

    searchKind_ = new QComboBox;
    searchKind_->setObjectName(QStringLiteral("aramaTuru"));
    // The column travels as the item's data, where search() picks it up. Without kinds the box has
    // no current item and search() falls back to searchColumn.
    for (const GridColumn& kind : definition_.searchKinds) searchKind_->addItem(kind.caption, kind.column);
    searchKind_->setVisible(!definition_.searchKinds.isEmpty());

    // Built even without a state choice: the button that brings back all rows asks state_ for its
    // count, and an empty box answers 0.
    auto* state = new QComboBox;
    state->setObjectName(QStringLiteral("sec"));
    state->setVisible(definition_.stateChoice.has_value());
    if (definition_.stateChoice) {
        const auto& choice = *definition_.stateChoice;
        for (int i = 0; i < choice.captions.size(); ++i)
            state->addItem(choice.captions[i], choice.values.value(i));
        // Set before the first reload() below, so the list already opens on the first state.
        definition_.filters.insert(choice.column, choice.values.value(0));
        // The activated signal comes from the user's choice only. A setCurrentIndex() in code
        // reads nothing, so such code must set the filter and reload by itself.
        ui::connect(state, &QComboBox::activated, this, [this, state](int) {
            definition_.filters.insert(definition_.stateChoice->column, state->currentData());
            if (searched_)
                search();
            else
                reload();
        });
    }

    state_ = state;
    auto* locates = new QWidget;
    locates->setVisible(!definition_.locateFields.isEmpty());
    auto* locateRow = new QHBoxLayout(locates);
    locateRow->setContentsMargins(0, 0, 0, 0);
    for (const PickListDefinition::LocateField& field : definition_.locateFields) {
        auto* edit = new QLineEdit;
        edit->setObjectName(field.objectName);
        edit->installEventFilter(this);
        if (definition_.searchInCapitals)
            ui::typeInCapitals(edit);
        if (definition_.searchInNavy)
            ui::showFocusInNavy(edit);
        // These fields skip the typing pause, since locate() only moves the cursor among rows
        // already read. The column is captured by value because the lambda outlives the loop.
        ui::connect(edit, &QLineEdit::textChanged, this,
                    [this, column = field.column](const QString& text) { locate(column, text); });
        locateRow->addWidget(new QLabel(field.caption));
        locateRow->addWidget(edit);
        locates_ << edit;
    }
    auto* extras = new QWidget;
    extras->setVisible(definition_.exactFind.has_value() || definition_.lookupNarrow.has_value());
    auto* extraRow = new QHBoxLayout(extras);
    extraRow->setContentsMargins(0, 0, 0, 0);
    if (definition_.exactFind) {
        auto* number = new QLineEdit;
        number->setObjectName(QStringLiteral("Edit2"));
        number->installEventFilter(this);
        // Stays null in lists without an exact find, hence the null checks in eventFilter() and
        // the destructor.
        exact_ = number;
        auto* find = new QPushButton(definition_.exactFind->findCaption);
        find->setObjectName(QStringLiteral("dxButton1"));
        ui::connect(find, &QPushButton::clicked, this, [this, number] { findExact(number->text()); });
        auto* all = new QPushButton(definition_.exactFind->allCaption);
        all->setObjectName(QStringLiteral("dxButton2"));
        ui::connect(all, &QPushButton::clicked, this, [this] {
            // Items exist only when there is a state choice, so the count also guards the
            // dereference of stateChoice. The filter has to be set by hand because
            // setCurrentIndex() does not emit activated.
            if (state_->count() > 0) {
                state_->setCurrentIndex(0);
                definition_.filters.insert(definition_.stateChoice->column, state_->currentData());
            }
            reload();
            // Goes to the last row whatever the search mode; reload() by itself does so only for
            // SearchMode::Number.
            if (model_->rowCount() > 0)
                grid_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
        });
        extraRow->addWidget(new QLabel(definition_.exactFind->label));
        extraRow->addWidget(number);
        extraRow->addWidget(find);
        extraRow->addWidget(all);
    }
    if (definition_.lookupNarrow) {
        auto* narrow = new QComboBox;
        narrow->setObjectName(QStringLiteral("DBLookupComboBox2"));
        // This first item carries no data, so its currentData() is an invalid QVariant, which
        // narrowByLookup() ignores.
        narrow->addItem(QString());
        for (const auto& [code, name] : session::lookupItems(context_, definition_.lookupNarrow->dataset,
                                                             QStringLiteral("KODU"), QStringLiteral("ADI")))
            narrow->addItem(name, code);
        ui::connect(narrow, &QComboBox::activated, this,
                    [this, narrow](int) { narrowByLookup(narrow->currentData()); });
        extraRow->addWidget(new QLabel(definition_.lookupNarrow->caption));
        extraRow->addWidget(narrow);
    }
    extraRow->addStretch();

    auto* answerLabel = new QLabel(definition_.answerChoice ? definition_.answerChoice->caption : QString());
    answer_ = new QComboBox;
    answer_->setObjectName(QStringLiteral("hesaplama"));
    if (definition_.answerChoice) {
        answer_->addItems(definition_.answerChoice->items);
        // Adding items to an empty combo box makes the first one current. This takes that choice
        // back, so currentText() is empty until the user chooses.
        answer_->setCurrentIndex(-1);
    }
    answerLabel->setVisible(definition_.answerChoice.has_value());
    answer_->setVisible(definition_.answerChoice.has_value());
    auto* searchButton = new QPushButton(definition_.searchButtonCaption);
    // The name only when it is shown: the exact find's button carries it too.
    if (!definition_.searchButtonCaption.isEmpty())
        searchButton->setObjectName(QStringLiteral("dxButton1"));
    searchButton->setVisible(hasSearch && !definition_.searchButtonCaption.isEmpty());
    // The pending search is cancelled first so it does not run again after this one. typedSearch_
    // then stays false until the text changes, so a state or group chosen in between repeats the
    // search without the typing filters as well.
    ui::connect(searchButton, &QPushButton::clicked, this, [this] {
        typing_->cancel();
        typedSearch_ = false;
        search();
    });
    ui::Column{ui::Row{searchLabel, searchKind_, search_, searchButton, state, answerLabel, answer_}, locates,
               extras, grid_}
        .attachTo(this);

    if (!definition_.addFormClass.isEmpty())
        ui::addShortcutAction(this, definition_.addCaption, QKeySequence(Qt::Key_Insert),
                              [this] { openAddForm(); });
    if (!definition_.menuFormClass.isEmpty())
        ui::addShortcutAction(this, definition_.menuFormCaption, QKeySequence(), [this] {
            QWidget* shown = context_.forms().open(definition_.menuFormClass);
            if (!shown)
                return;
            // Qt applies a new modality to a visible window only once it has been hidden and shown
            // again. It must be application modal because the modal list would otherwise block its
            // input.
            shown->hide();
            shown->setWindowModality(Qt::ApplicationModal);
            shown->show();
        });
    // The window entry is captured by value, as the action lives longer than the loop.
    for (const PickListDefinition::RowWindow& window : definition_.rowWindows)
        ui::addShortcutAction(this, window.caption, window.key, [this, window] { openRowWindow(window); });
    if (definition_.groupMenu)
        addGroupMenu();
    // Only rows with a code go in, as whole row maps, so they stay in the basket when a later
    // search replaces the grid's rows. The same row added twice is kept twice.
    if (definition_.basket)
        ui::addShortcutAction(this, definition_.basket->caption, definition_.basket->key, [this] {
            if (hasCurrentCode())
                basket_.append(model_->row(grid_->currentIndex().row()));
        });
    // The context menu is made of the actions added to this dialog, in the order they were added
    // above.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Runs when every widget is in place but before the rows are read and the width is fitted to
    // the columns.
    if (definition_.finishWindow)
        definition_.finishWindow(*this);

    // Has to follow the filling of names_, the first state's filter and the creation of model and
    // grid, all of which it uses.
    reload();
    // Every column of the list is seen without scrolling where the screen has room for them.
    browse::openWideEnoughForColumns(*this, *grid_);
    if (definition_.search == SearchMode::Number)
        card_form::installNumberKeys(search_, context_.prompter());
    // The first locate field wins. Otherwise the search field gets the focus if it is shown,
    // except in SearchMode::Locate, where the grid gets it.
    if (!locates_.isEmpty())
        locates_.front()->setFocus();
    else
        (definition_.search != SearchMode::Locate && hasSearch ? static_cast<QWidget*>(search_) : grid_)
            ->setFocus();
}

// Child widgets are deleted by the base class destructor, after this class's own members are gone.
// Taking the filters off first keeps the children's last events from being sent to a
// half-destroyed list.
CodePickList::~CodePickList() {
    search_->removeEventFilter(this);
    grid_->removeEventFilter(this);
    if (exact_)
        exact_->removeEventFilter(this);
    for (QLineEdit* edit : locates_) edit->removeEventFilter(this);
    // The window opened by "Ekle" outlives the list, with whatever was typed in it.
    sideWindows_->release();
}

// Reads the groups once, while the window is built, sorted by name. The dialog owns the menu, and
// its menuAction() makes it a submenu of the context menu.
void CodePickList::addGroupMenu() {
    const PickListDefinition::GroupMenu& groups = *definition_.groupMenu;
    auto* menu = new QMenu(groups.caption, this);
    menu->setObjectName(QStringLiteral("groupMenu"));
    CompanyTable table(requireDatabase(context_), groups.table, context_.sirketBilgileri().SIRKOD);
    for (const QVariantMap& group :
         table.select({QStringLiteral("KODU"), QStringLiteral("ADI")}, QStringLiteral("ADI"), {})) {
        const QVariant code = group.value(QStringLiteral("KODU"));
        // The code is captured by value because the rows read here are gone when the entry is
        // chosen.
        menu->addAction(group.value(QStringLiteral("ADI")).toString(), this,
                        [this, code] { filterByGroup(code); });
    }
    menu->addAction(groups.liftCaption, this, [this] { filterByGroup(std::nullopt); });
    addAction(menu->menuAction());
}

// One group holds at a time: inserting under the same column replaces the last one, so group 5
// chosen after group 3 lists group 5 alone. No value at all lifts the condition, which differs
// from a group whose code is null.
void CodePickList::filterByGroup(const std::optional<QVariant>& code) {
    if (code)
        definition_.filters.insert(definition_.groupMenu->column, *code);
    else
        definition_.filters.remove(definition_.groupMenu->column);
    // Repeats the read that filled the grid, so an active search is kept and only its conditions
    // change.
    if (searched_)
        search();
    else
        reload();
}

// Works on its own copy of the rows and needs each name column's codeColumn in them. A code that
// its table does not hold gives an invalid QVariant, so that cell stays empty.
std::vector<QVariantMap> CodePickList::named(std::vector<QVariantMap> rows) const {
    for (qsizetype i = 0; i < definition_.nameColumns.size(); ++i) {
        const PickListDefinition::NameColumn& name = definition_.nameColumns.at(i);
        for (QVariantMap& row : rows)
            row.insert(name.column, names_.at(i).value(row.value(name.codeColumn).toString()));
    }
    return rows;
}

std::vector<QVariantMap> searchRows(db::Database& db, const QString& company,
                                    const PickListDefinition& definition, const QString& column,
                                    const QString& typed, bool typing) {
    // Starts from a copy, so the typing conditions last for this one search. Where a typing filter
    // names a column the list already filters, the typing filter's value replaces it; a column
    // without typing filters adds nothing. The opening filters, order and row limit are not used
    // here.
    QVariantMap filters = definition.filters;
    if (typing)
        filters.insert(definition.typingFilters.value(column));
    const CompanyTable table(db, definition.table, company);
    return table.selectMatching(selectedColumns(definition), {column, definition.searchKeys.contains(column)},
                                typed, filters);
}

std::optional<QVariantMap> CodePickList::chosenRow() const {
    return chosen_;
}

// Goes back to the opening list and leaves the text in the search field as it is. Since searched_
// is cleared, later state, group and activation reads repeat this read until another narrowing
// search runs.
void CodePickList::reload() {
    searched_ = false;
    CompanyTable table(requireDatabase(context_), definition_.table, context_.sirketBilgileri().SIRKOD);
    QVariantMap filters = definition_.filters;
    // Merged last, so an opening condition replaces a standing filter on the same column.
    filters.insert(definition_.openFilters);
    model_->setRows(named(
        table.select(selectedColumns(definition_), definition_.order, filters, {}, definition_.openLimit)));
    // With 40 rows a number list starts at index 39, other lists at 0.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(
            model_->index(definition_.search == SearchMode::Number ? model_->rowCount() - 1 : 0, 0));
}

// Serves the typing pause, the search button and the repeated reads. Only SearchMode::Narrow goes
// to the database and sets searched_; the other two modes move the cursor, so their rows always
// count as the opening list's.
void CodePickList::search() {
    const QString text = search_->text();
    if (definition_.search == SearchMode::Narrow) {
        searched_ = true;
        const QString column = searchKind_->currentIndex() < 0 ? definition_.searchColumn
                                                               : searchKind_->currentData().toString();
        model_->setRows(named(searchRows(requireDatabase(context_), context_.sirketBilgileri().SIRKOD,
                                         definition_, column, text, typedSearch_)));
        if (model_->rowCount() > 0)
            grid_->setCurrentIndex(model_->index(0, 0));
        return;
    }
    if (definition_.search == SearchMode::Number) {
        const auto number = format::parseNumber(text.trimmed());
        // Text that is not a number leaves the loop unentered and the cursor where it was.
        for (int row = 0; number && row < model_->rowCount(); ++row) {
            const QVariant value = model_->row(row).value(definition_.searchColumn);
            // A null converts to 0.0, so without the null test a typed 0 would stop at a row that
            // has no number.
            if (!value.isNull() && value.toDouble() == *number) {
                grid_->setCurrentIndex(model_->index(row, 0));
                return;
            }
        }
        return;
    }
    locate(definition_.searchColumn, text);
}

// Both sides are folded the same way before a case-sensitive comparison: "iz" finds "ızgara" but
// not "IZGARA", as Z and z still differ. Empty text is a prefix of everything and so goes to the
// first row.
void CodePickList::locate(const QString& column, const QString& text) {
    const QString sought = browse::foldDottedI(text);
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QString name = browse::foldDottedI(model_->row(row).value(column).toString());
        if (name.startsWith(sought, Qt::CaseSensitive)) {
            grid_->setCurrentIndex(model_->index(row, 0));
            return;
        }
    }
}

// Compares the text untrimmed and character by character among the rows in the grid, so "12" does
// not find "0012". Without a match the current row stays.
void CodePickList::findExact(const QString& text) {
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->row(row).value(definition_.codeColumn).toString() == text) {
            grid_->setCurrentIndex(model_->index(row, 0));
            return;
        }
    }
}

// Filters the rows now in the grid without reading again, so choices add up: code 3 and then code
// 5 on the same column leaves nothing. The next reload() or narrowing search brings the rows back.
// Codes are compared as numbers, so 3 and "3" are equal.
void CodePickList::narrowByLookup(const QVariant& code) {
    if (!code.isValid() || code.isNull())
        return;
    std::vector<QVariantMap> kept;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QVariantMap& shown = model_->row(row);
        if (shown.value(definition_.lookupNarrow->column).toDouble() == code.toDouble() &&
            (!definition_.lookupNarrow->keeps || definition_.lookupNarrow->keeps(shown)))
            kept.push_back(shown);
    }
    model_->setRows(std::move(kept));
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

// The code and column are remembered before the read, because it replaces the rows and moves the
// cursor. If the row is no longer listed, or had no code, the cursor stays where the read put it.
void CodePickList::reread() {
    const QModelIndex current = grid_->currentIndex();
    const QVariant code =
        current.isValid() ? model_->row(current.row()).value(definition_.codeColumn) : QVariant();
    if (searched_)
        search();
    else
        reload();
    if (code.isNull())
        return;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->row(row).value(definition_.codeColumn) == code) {
            grid_->setCurrentIndex(model_->index(row, current.column()));
            return;
        }
    }
}

void CodePickList::changeEvent(QEvent* event) try {
    // Qt sends this event both when the window gains and when it loses activation;
    // isActiveWindow() leaves only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && definition_.rereadOnActivate)
        reread();
    QDialog::changeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void CodePickList::keyPressEvent(QKeyEvent* event) try {
    // Caught before QDialog, which would answer Esc with reject() and so always with Cancel
    // instead of escapeResult.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        finish(definition_.escapeResult);
        return;
    }
    QDialog::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

// Stricter than having a current row: a row with a null code can be current but is neither put in
// the basket nor handed to a row window.
bool CodePickList::hasCurrentCode() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() && !model_->row(current.row()).value(definition_.codeColumn).isNull();
}

bool CodePickList::eventFilter(QObject* watched, QEvent* event) try {
    // A row window's key (Ctrl+C) is the list's, not the search field's copy.
    if (event->type() == QEvent::ShortcutOverride && watched == search_) {
        // A line edit claims keys such as Ctrl+C by accepting this event, and Qt then does not
        // fire the shortcut. Stopping the event before the field sees it lets the action run.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const PickListDefinition::RowWindow& window : definition_.rowWindows)
            if (!window.key.isEmpty() && window.key == pressed)
                return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typed = watched == search_ || (exact_ && watched == exact_) ||
                           std::any_of(locates_.cbegin(), locates_.cend(),
                                       [watched](const QLineEdit* edit) { return edit == watched; });
        // This key press only moves the focus; the current row changes with the next one, which
        // the grid receives itself.
        if (typed && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            grid_->setFocus();
            return true;
        }
        if (typed && ui::isEnterKey(key)) {
            // The search must run before hasCurrentCode() is asked. If Enter follows the text
            // before the pause ends, the answer is the first row of the new search, or No when it
            // finds nothing, and not a row of the older list.
            typing_->flush();
            finish(hasCurrentCode() ? PickResult::Ok : PickResult::No);
            return true;
        }
        if (watched == grid_ && ui::isEnterKey(key)) {
            finish(PickResult::Ok);
            return true;
        }
        // clear() leads to a new search through textChanged. When the field is already empty no
        // signal comes and nothing is read.
        if (watched == grid_ && key->key() == Qt::Key_Backspace && definition_.backspaceClearsSearch) {
            search_->clear();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// QDialog calls this when the window is closed by its frame. It goes through finish(), so a basket
// of two rows still answers Ok; finish() ends with done(), which does not call back here.
void CodePickList::reject() {
    finish(PickResult::Cancel);
}

void CodePickList::finish(PickResult result) {
    typing_->flush();
    // Ok with neither a current row nor a basket has nothing to answer, so the list stays open.
    if (result == PickResult::Ok && !grid_->currentIndex().isValid() && basket_.isEmpty())
        return;
    // One basket row does not override No or Cancel; two or more do.
    if (basket_.size() >= 2)
        result = PickResult::Ok;
    if (result == PickResult::Ok) {
        const QModelIndex current = grid_->currentIndex();
        // An empty grid can still end in Ok through the basket, and then its first row stands as
        // the chosen one. The checks above ensure the basket is not empty in that case.
        chosen_ = current.isValid() ? model_->row(current.row()) : basket_.front().toMap();
        if (!basket_.isEmpty())
            chosen_->insert(QStringLiteral("Rx"), basket_);
        if (definition_.answerChoice)
            chosen_->insert(definition_.answerChoice->column, answer_->currentText());
    }
    // Stored before done(), which ends exec(). No and Cancel both close as Rejected, so only
    // pickResult() tells them apart.
    result_ = result;
    done(result == PickResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void CodePickList::openAddForm() {
    sideWindows_->adopt(context_.forms().open(definition_.addFormClass));
}

// Opens the window even without a usable row, handing it an empty map. A handed column must be
// among the shown or returned ones; otherwise it arrives as an invalid value.
void CodePickList::openRowWindow(const PickListDefinition::RowWindow& window) {
    QVariantMap handed;
    if (hasCurrentCode()) {
        const QVariantMap row = model_->row(grid_->currentIndex().row());
        for (const QString& column : window.handed) handed.insert(column, row.value(column));
    }
    // The std::any holds exactly a QVariantMap, so the receiving form has to cast to that type.
    sideWindows_->adopt(context_.forms().open(window.className, std::any(handed)));
}

// The list lives on the stack for one exec() and copies the definition, so states and groups
// chosen in one run do not carry over to the next.
std::optional<QVariantMap> runPickList(session::FormContext& context, const PickListDefinition& definition) {
    CodePickList list(context, definition);
    list.exec();
    if (list.pickResult() != PickResult::Ok)
        return std::nullopt;
    return list.chosenRow();
}

}  // namespace zitra::code_forms
