/*
 * Runs a code-and-name window whose fields, buttons and rules all come from a CodeDefinition. A
 * row enters the fields from the grid through takeRow or by its typed code through lookUpCode;
 * entry() gathers them again, and the store checks, saves or deletes. `takenCode_` holds the code
 * of the stored row being edited and is empty for a new one, while `lookedUp_` holds the code text
 * already dealt with. Every successful save or delete ends in changed(), which reloads the grid
 * and empties the entry. The store must exist before the widgets are filled.
 */
#include "code_forms/code_definition_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableView>
#include <algorithm>
#include <stdexcept>

#include "card_form/invalid_number.h"
#include "card_form/number_keys.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/company_table.h"
#include "code_forms/rows_model.h"
#include "format/figure_text.h"
#include "format/number_text.h"
#include "session/delete_question.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"
#include "ui/typed_capitals.h"
#include "ui/window_actions.h"

namespace zitra::code_forms {

namespace {

// Only a-z change: the letters of the Turkish alphabet stay as typed.
QString asciiUpper(const QString& text) {
    QString upper = text;
    for (QChar& ch : upper) {
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = ch.toUpper();
    }
    return upper;
}

// The type is compared before the cast, which is valid only for key events; callers must therefore
// pass a key event type.
bool isKey(QEvent* event, QEvent::Type type, std::initializer_list<int> keys) {
    if (event->type() != type)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// The order matters. The store is built from `definition_`, as the parameter has been moved from;
// reload needs the model made by buildWidgets; and startNewRow comes last because it clears
// widgets and sets the focus.
CodeDefinitionForm::CodeDefinitionForm(session::FormContext& context, CodeDefinition definition,
                                       QWidget* parent)
    : QWidget(parent), context_(context), definition_(std::move(definition)) {
    db::Database& db = requireDatabase(context_);
    store_ = std::make_unique<CodeTableStore>(db, definition_, context_.sirketBilgileri().SIRKOD,
                                              context_.sirketBilgileri().UserCode,
                                              context_.sirketBilgileri().UserName);
    buildWidgets();
    buildActions();
    reload(definition_.openOrder);
    if (!boxes_.isEmpty())
        fillParentBox(0);
    startNewRow();
}

CodeDefinitionForm::~CodeDefinitionForm() {
    // The fields outlive the store while the base class deletes them; their last focus-out must not reach it.
    for (QObject* watched : std::initializer_list<QObject*>{code_, name_, grid_})
        watched->removeEventFilter(this);
    for (QComboBox* box : boxes_) box->removeEventFilter(this);
}

void CodeDefinitionForm::buildWidgets() {
    setObjectName(definition_.className);
    setWindowTitle(definition_.caption);
    db::Database& db = requireDatabase(context_);

    auto* header = new QLabel(definition_.header);
    header->setObjectName(QStringLiteral("baslik"));
    header->setVisible(!definition_.header.isEmpty());

    code_ = new QLineEdit;
    // At most nine digits, so the largest code, 999999999, fits a 32-bit integer. The lower bound
    // of 0 matters as well: QLineEdit emits returnPressed only for text its validator accepts, and
    // Enter in an empty field must get through to show the message for an empty code.
    code_->setObjectName(QStringLiteral("kodu"));
    code_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), code_));
    // A code the table numbers itself is only shown: a typed one could land on another row.
    code_->setReadOnly(definition_.codeRule == CodeRule::Next ||
                       definition_.codeRule == CodeRule::ByDatabase);
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("adi"));
    limitToColumn(name_, db, definition_.table, definition_.nameColumn);
    code_->installEventFilter(this);
    name_->installEventFilter(this);

    auto* parents = new QWidget;
    auto* parentRows = new QFormLayout(parents);
    parentRows->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < definition_.parents.size(); ++i) {
        auto* box = new QComboBox;
        box->setObjectName(definition_.parents.at(i).objectName);
        box->installEventFilter(this);
        parentRows->addRow(definition_.parents.at(i).label, box);
        boxes_.append(box);
        // Choosing in one box refills the next, whose rows may depend on it. The last box has
        // nothing after it and gets no connection. `i` is captured by value, as the loop variable
        // is gone when the signal comes.
        if (i + 1 < definition_.parents.size())
            ui::connect(box, &QComboBox::currentIndexChanged, this, [this, i] { fillParentBox(i + 1); });
    }
    parents->setVisible(!boxes_.isEmpty());

    auto* codeAndName = new QWidget;
    if (definition_.codeLabel.isEmpty())
        ui::Form{definition_.nameLabel, code_, name_}.attachTo(codeAndName);
    else
        ui::Form{definition_.codeLabel, code_, ui::br, definition_.nameLabel, name_}.attachTo(codeAndName);

    auto* amountRows = new QWidget;
    auto* amountLayout = new QFormLayout(amountRows);
    amountLayout->setContentsMargins(0, 0, 0, 0);
    for (const AmountField& amount : definition_.amounts) {
        auto* field = new QLineEdit;
        field->setObjectName(amount.column);
        card_form::installNumberKeys(field, context_.prompter(), amount.label);
        amountLayout->addRow(amount.label, field);
        amounts_.append(field);
    }
    amountRows->setVisible(!amounts_.isEmpty());

    model_ = new RowsModel(definition_.gridColumns, this);
    grid_ = makeReadOnlyGrid(model_, QStringLiteral("grid"));
    grid_->installEventFilter(this);
    // In a name-first window a double click takes the row once: its first click fills the name,
    // and takeRow then leaves a filled entry alone.
    ui::connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        takeRow(index.row());
        if (definition_.entry == EntryStyle::NameFirst)
            name_->setFocus();
    });
    ui::connect(grid_, &QTableView::doubleClicked, this,
                [this](const QModelIndex& index) { takeRow(index.row()); });

    auto* saveButton = makeButton(QStringLiteral("Kaydet"), QStringLiteral("kaydet"), [this] { save(); });
    auto* deleteButton = makeButton(definition_.deleteCaption, QStringLiteral("sil"), [this] { remove(); });
    auto* undoButton =
        makeButton(QStringLiteral("Geri Al"), QStringLiteral("geriAl"), [this] { startNewRow(); });
    undoButton->setVisible(definition_.offerUndo);
    auto* closeButton = makeButton(QStringLiteral("Çıkış"), QStringLiteral("cikis"), [this] { close(); });

    ui::Column{header,     parents, codeAndName,
               amountRows, grid_,   ui::Row{ui::st, saveButton, deleteButton, undoButton, closeButton}}
        .attachTo(this);

    if (definition_.nameCase == NameCase::TurkishUpper) {
        ui::typeInCapitals(name_);
    }
    // Enter goes round between code and name. Moving on to the name also fires the code field's
    // focus-out, which calls lookUpCode again; that call returns at once because the text is
    // already in `lookedUp_`.
    if (definition_.entry == EntryStyle::CodeFirst) {
        ui::connect(code_, &QLineEdit::returnPressed, this, [this] {
            if (code_->text().trimmed().isEmpty()) {
                context_.prompter().information(definition_.messages.emptyCode);
                code_->clear();
                code_->setFocus();
                return;
            }
            lookUpCode();
            name_->setFocus();
        });
        ui::connect(name_, &QLineEdit::returnPressed, this, [this] { code_->setFocus(); });
    }
}

void CodeDefinitionForm::buildActions() {
    ui::addShortcutAction(this, QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2), [this] { save(); });
    ui::addShortcutAction(this, QStringLiteral("Kayıt Sil"), QKeySequence(Qt::Key_F3), [this] { remove(); });
    // F4 has three outcomes: it starts a new row, it is listed but disabled, or it is absent.
    // `undoListedDisabled` wins over `offerUndo` here, while the button follows `offerUndo` alone.
    if (definition_.offerUndo && !definition_.undoListedDisabled)
        ui::addShortcutAction(this, QStringLiteral("Geri Al"), QKeySequence(Qt::Key_F4),
                              [this] { startNewRow(); });
    else if (definition_.undoListedDisabled)
        ui::addShortcutAction(this, QStringLiteral("Geri Al"), QKeySequence(Qt::Key_F4), [] {
        })->setEnabled(false);
    if (!definition_.exportName.isEmpty())
        ui::addShortcutAction(this, QStringLiteral("Excele Aktar"), {}, [this] { exportGrid(); });
    ui::addShortcutAction(this, QStringLiteral("Çıkış"), QKeySequence(Qt::Key_Escape), [this] { close(); });
    // With this policy Qt builds the right-click menu from the window's own actions.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Sees the events of the watched fields before they do. Only Delete in a parent box is swallowed;
// the rest goes on to the base class, so a field still handles its own focus-out.
bool CodeDefinitionForm::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the release, not the press: by then the grid has moved its current row, so the row
    // taken is the one the user arrived at.
    if (watched == grid_ && ui::isOwnKeyRelease(watched, event) &&
        isKey(event, QEvent::KeyRelease, {Qt::Key_Up, Qt::Key_Down})) {
        if (grid_->currentIndex().isValid())
            takeRow(grid_->currentIndex().row());
    } else if (watched == code_ && event->type() == QEvent::FocusOut &&
               definition_.entry == EntryStyle::CodeFirst && !code_->text().trimmed().isEmpty()) {
        lookUpCode();
    } else if (watched == name_ && event->type() == QEvent::FocusOut &&
               definition_.nameCase == NameCase::AsciiUpperOnLeave) {
        name_->setText(asciiUpper(name_->text()));
    } else if (auto* box = qobject_cast<QComboBox*>(watched);
               box && boxes_.contains(box) && isKey(event, QEvent::KeyPress, {Qt::Key_Delete})) {
        // No choice in this box. The index change also refills the box after it, now without a
        // parent code to filter by.
        box->setCurrentIndex(-1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool CodeDefinitionForm::event(QEvent* event) {
    // A "0" left in the code field of an empty entry is no code the user means to keep.
    if (event->type() == QEvent::WindowActivate && name_->text().isEmpty() &&
        code_->text() == QLatin1String("0"))
        code_->clear();
    return QWidget::event(event);
}

void CodeDefinitionForm::closeEvent(QCloseEvent* event) {
    if (definition_.closeChoiceWhenFilled && !closing_ && !code_->text().trimmed().isEmpty() &&
        !name_->text().trimmed().isEmpty()) {
        // The shared question: 1 saves, 2 deletes, anything else only closes.
        const auto answer = context_.pickers().pick(QStringLiteral("Tfrmdialog"), {});
        // A picker that returns nothing counts as 3, which only closes.
        const int choice = answer ? answer->value(QStringLiteral("DialogResult")).toInt() : 3;
        // Set while save or delete runs, since both can show messages; a close arriving in the
        // meantime does not ask the question again.
        closing_ = true;
        if (choice == 1)
            save();
        else if (choice == 2)
            remove();
        closing_ = false;
    }
    // Asked after any save or delete above. Answering no keeps the window open but does not undo
    // that step.
    if (!definition_.messages.closeQuestion.isEmpty() &&
        !context_.prompter().confirm(definition_.messages.closeQuestion)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void CodeDefinitionForm::reload(const QString& order) {
    model_->setRows(store_->rows(order));
}

// Forgets the taken row along with the texts. If `takenCode_` were left set, the next save would
// still refer to the old row.
void CodeDefinitionForm::startNewRow() {
    takenCode_.reset();
    lookedUpAsNew_ = false;
    lookedUp_.clear();
    code_->clear();
    name_->clear();
    for (QLineEdit* amount : amounts_) amount->clear();
    // Clearing the first box is enough to refill the ones after it, as its index change runs
    // through fillParentBox.
    if (!boxes_.isEmpty())
        boxes_.first()->setCurrentIndex(-1);
    (definition_.entry == EntryStyle::NameFirst ? name_ : code_)->setFocus();
}

void CodeDefinitionForm::takeRow(int row) {
    // Guards against an index outside the model's rows, such as -1 for no row.
    if (row < 0 || row >= model_->rowCount())
        return;
    // In name-first windows a row is taken only into an empty entry, so a click never overwrites typing.
    if (definition_.entry == EntryStyle::NameFirst && !name_->text().isEmpty())
        return;
    const QVariantMap& values = model_->row(row);
    takenCode_ = values.value(definition_.codeColumn).toDouble();
    lookedUpAsNew_ = false;
    code_->setText(codeText(values.value(definition_.codeColumn)));
    // Records the code as already looked up, so leaving the code field does not read the row
    // again. It is read back from the field, so it is the very text that lookUpCode will compare.
    lookedUp_ = code_->text();
    name_->setText(values.value(definition_.nameColumn).toString());
    for (int i = 0; i < amounts_.size(); ++i) {
        const QVariant amount = values.value(definition_.amounts.at(i).column);
        // A null amount shows as an empty field rather than as 0.
        amounts_.at(i)->setText(amount.isNull() ? QString() : format::formatFigure(amount.toDouble()));
    }
    // Must go from the first box to the last: choosing a main group refills the sub group box, and
    // only then can its own code be found there.
    for (int i = 0; i < boxes_.size(); ++i)
        chooseParent(i, values.value(definition_.parents.at(i).codeColumn));
}

// Decides whether the typed code means an existing row or a new one. When found, `takenCode_` is
// set and the name is shown; otherwise the entry is marked as new and keeps its name unless the
// definition clears it. The same text is not looked up twice: typing 12 and pressing Enter reads
// the store once, although the focus-out calls this again.
void CodeDefinitionForm::lookUpCode() {
    const QString text = code_->text().trimmed();
    if (text == lookedUp_)
        return;
    lookedUp_ = text;
    const double code = format::parseNumber(text).value_or(0);
    if (const auto found = store_->find(code)) {
        takenCode_ = code;
        lookedUpAsNew_ = false;
        name_->setText(found->value(definition_.nameColumn).toString());
        return;
    }
    takenCode_.reset();
    lookedUpAsNew_ = true;
    if (definition_.clearNameWhenCodeNotFound)
        name_->clear();
}

// Refills one box and then all boxes after it. `previous` stays empty for the first box and when
// the box before has no choice, and the store is then asked without a parent code.
void CodeDefinitionForm::fillParentBox(int box) {
    QComboBox* combo = boxes_.at(box);
    std::optional<double> previous;
    if (box > 0 && boxes_.at(box - 1)->currentIndex() >= 0)
        previous = boxes_.at(box - 1)->currentData().toDouble();
    {
        // Adding the first item to an empty combo box makes it current, which would signal a
        // choice and refill the next box for a parent nobody picked. With signals blocked, the
        // call at the end does that refill once, when this box is back to no choice.
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const QVariantMap& row : store_->parentChoices(box, previous))
            combo->addItem(row.value(QStringLiteral("ADI")).toString(), row.value(QStringLiteral("KODU")));
        combo->setCurrentIndex(-1);
    }
    if (box + 1 < boxes_.size())
        fillParentBox(box + 1);
}

// Picks the item whose code equals the row's. A null code, or one that is not among the items,
// leaves the box without a choice.
void CodeDefinitionForm::chooseParent(int box, const QVariant& code) {
    QComboBox* combo = boxes_.at(box);
    int index = -1;
    for (int i = 0; i < combo->count() && !code.isNull(); ++i) {
        if (combo->itemData(i).toDouble() == code.toDouble())
            index = i;
    }
    combo->setCurrentIndex(index);
}

// The entry counts as looked up as new only while the code field still shows the text that was
// looked up: if 7 was not found and the field now says 8, the flag is false.
CodeEntry CodeDefinitionForm::entry() const {
    CodeEntry entry{
        takenCode_, code_->text(), name_->text(), {}, lookedUpAsNew_ && lookedUp_ == code_->text().trimmed()};
    // F2 saves without the focus leaving the name field, so the upper-casing on focus-out may not
    // have happened yet.
    if (definition_.nameCase == NameCase::AsciiUpperOnLeave)
        entry.name = asciiUpper(entry.name);
    // An empty amount goes in as 0.
    for (int i = 0; i < amounts_.size(); ++i)
        entry.amounts.insert(definition_.amounts.at(i).column,
                             format::parseNumber(amounts_.at(i)->text().trimmed()).value_or(0));
    for (const QComboBox* box : boxes_) {
        if (box->currentIndex() < 0)
            entry.parents.append(std::nullopt);
        else
            entry.parents.append(ParentChoice{box->currentData().toDouble(), box->currentText()});
    }
    return entry;
}

void CodeDefinitionForm::focusProblem(const EntryProblem& problem) {
    // Fields are cleared before the focus is set, so the cursor lands in a field that already has
    // its final text.
    if (problem.clearFields) {
        code_->clear();
        name_->clear();
    }
    switch (problem.field) {
        case EntryField::Code:
            code_->setFocus();
            break;
        case EntryField::Name:
            name_->setFocus();
            break;
        case EntryField::Parent:
            boxes_.at(problem.parentIndex)->setFocus();
            break;
    }
}

// Runs in three stages: amounts, the store's check, then the write. The amounts come first because
// entry() turns unreadable text into 0. Every failure returns before changed(), so the entry is
// not emptied by a save that did not succeed.
void CodeDefinitionForm::save() {
    // An amount holding text that is no figure stops the save with its message, never stored as 0.
    for (int i = 0; i < amounts_.size(); ++i) {
        const QString typed = amounts_.at(i)->text().trimmed();
        if (typed.isEmpty() || format::parseNumber(typed))
            continue;
        context_.prompter().information(
            card_form::invalidNumberMessage(definition_.amounts.at(i).label, typed));
        amounts_.at(i)->setFocus();
        return;
    }
    // Taken once, so the values checked are the same ones that are saved.
    const CodeEntry current = entry();
    if (const auto problem = store_->check(current)) {
        context_.prompter().information(problem->message);
        focusProblem(*problem);
        return;
    }
    try {
        store_->save(current);
    } catch (const CodeTaken&) {
        codeTakenMeanwhile(current.code.trimmed());
        return;
    } catch (const db::DbError& error) {
        // Two users can save the same new code after both passed the check. The database then
        // reports a duplicate key, which is treated like CodeTaken; any other error shows its own
        // text.
        if (error.isDuplicateKey())
            codeTakenMeanwhile(current.code.trimmed());
        else
            context_.prompter().error(error.message());
        return;
    }
    changed();
}

void CodeDefinitionForm::remove() {
    // An empty list lets everyone delete; otherwise the user's role must be in it.
    const auto& roles = definition_.deleteRoles;
    if (!roles.isEmpty() && !roles.contains(context_.sirketBilgileri().YETKI)) {
        context_.prompter().information(definition_.messages.noDeleteRight);
        return;
    }
    // Code-first windows delete the row found or clicked; name-first ones the code the entry shows.
    std::optional<double> code;
    if (definition_.entry != EntryStyle::NameFirst)
        code = takenCode_;
    else if (!code_->text().trimmed().isEmpty())
        code = format::parseNumber(code_->text()).value_or(0);
    if (code) {
        // Looked up before the question, so the user is not asked to confirm a delete that cannot
        // be done.
        const QStringList places = store_->usedIn(*code);
        if (!places.isEmpty()) {
            context_.prompter().warning(inUseMessage(places));
            return;
        }
    }
    if (!session::confirmDelete(context_.prompter()))
        return;
    try {
        if (code)
            store_->remove(*code);
    } catch (const CodeInUse& inUse) {
        // The store can still refuse: a row using the code may have been added while the question
        // was open.
        context_.prompter().warning(inUseMessage(inUse.places()));
        return;
    } catch (const db::DbError& error) {
        context_.prompter().error(error.message());
        return;
    }
    changed();
}

void CodeDefinitionForm::codeTakenMeanwhile(const QString& code) {
    context_.prompter().warning(definition_.messages.codeTaken.arg(code));
    reload(definition_.openOrder);
    // Without this, lookUpCode would find its text unchanged and return. With it, the code is read
    // again, and a row saved by the other user is taken into the entry with its name.
    lookedUp_.clear();
    lookUpCode();
    code_->setFocus();
}

// The grid is reloaded before the entry is emptied, in `savedOrder` or, when that is empty, in the
// order used at opening.
void CodeDefinitionForm::changed() {
    reopenLookup(context_, definition_.lookupDataset);
    reload(definition_.savedOrder.isEmpty() ? definition_.openOrder : definition_.savedOrder);
    startNewRow();
}

void CodeDefinitionForm::exportGrid() {
    exportToSpreadsheet(context_, *grid_, definition_.exportName);
}

}  // namespace zitra::code_forms
