/*
 * Moves a record between a database row and the fields of a card, and guards the saving, deleting
 * and closing of that card. bind() ties columns to widgets; showRecord() and setValue() fill them
 * through write(), and record() and value() get them back through read(). save() and remove()
 * first settle a save whose commit went unanswered, then call saveCard() or deleteCard(). record_
 * keeps columns that have no field, baseline_ is what cancel() compares with, and loadedCode_
 * stops a code from being loaded again when the focus leaves it.
 */
#include "card_form/card_editor_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <cmath>

#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/commit_in_doubt.h"
#include "db/db_error.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/figure_text.h"
#include "format/number_text.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "session/delete_question.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/text_limit.h"

namespace zitra::card_form {

namespace {

// Null, an empty text, 0 and false all count as empty, so a blank field equals a column holding
// the number 0. The text "0" is not empty, because texts are judged before the conversion to a
// number.
bool isEmptyValue(const QVariant& value) {
    if (value.isNull())
        return true;
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty();
    if (value.canConvert<double>() && value.typeId() != QMetaType::QDate)
        return value.toDouble() == 0;
    return false;
}

// Recurses through nested layouts but compares only the widget each item holds, not that widget's
// children. A null item is expected: a form row has none for a role it does not fill.
bool layoutHolds(QLayoutItem* item, const QWidget* field) {
    if (item == nullptr)
        return false;
    if (item->widget() != nullptr)
        return item->widget() == field;
    if (QLayout* inner = item->layout()) {
        for (int i = 0; i < inner->count(); ++i) {
            if (layoutHolds(inner->itemAt(i), field))
                return true;
        }
    }
    return false;
}

// The caption of the form row that holds the field, searched through nested layouts.
QString rowCaption(QLayout* layout, const QWidget* field) {
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* fieldItem = form->itemAt(row, QFormLayout::FieldRole);
            QLayoutItem* spanning = form->itemAt(row, QFormLayout::SpanningRole);
            if (!layoutHolds(fieldItem, field) && !layoutHolds(spanning, field))
                continue;
            QLayoutItem* labelItem = form->itemAt(row, QFormLayout::LabelRole);
            if (auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr)
                return label->text().simplified();
            return {};
        }
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* inner = layout->itemAt(i)->layout()) {
            const QString caption = rowCaption(inner, field);
            if (!caption.isEmpty())
                return caption;
        }
    }
    return {};
}

// What the user reads beside the field; the column's name when the field has no caption.
QString captionOf(const QWidget* field, const QString& column) {
    for (const QWidget* holder = field->parentWidget(); holder; holder = holder->parentWidget()) {
        if (holder->layout() == nullptr)
            continue;
        const QString caption = rowCaption(holder->layout(), field);
        if (!caption.isEmpty())
            return caption;
    }
    return column;
}

// Brings forward the tab pages the field sits on, so the focus lands where the user sees it.
void reveal(QWidget* field) {
    // The pages of a QTabWidget sit in a stacked widget inside it, so the tab widget is the page's
    // grandparent. The climb goes on to the top, which brings forward nested tabs too.
    for (QWidget* page = field; page && page->parentWidget(); page = page->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
    field->setFocus();
}

// A menu dropped over the field, or a message or list opened modally over the card while the field has the
// focus, does not take the user away from it; another window does.
bool leavesCodeField(const QFocusEvent& event) {
    if (event.reason() == Qt::PopupFocusReason)
        return false;
    return event.reason() != Qt::ActiveWindowFocusReason || QApplication::activeModalWidget() == nullptr;
}

}  // namespace

// Two empty values are the same, and an empty one never equals a filled one. When either side is a
// text and both read as numbers, the numbers are compared, so a number that comes back as text
// does not by itself look like a change.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (isEmptyValue(a) || isEmptyValue(b))
        return isEmptyValue(a) && isEmptyValue(b);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        const std::optional<double> x = format::numberIn(a);
        const std::optional<double> y = format::numberIn(b);
        if (x && y)
            return *x == *y;
        return a.toString() == b.toString();
    }
    return a == b || a.toDouble() == b.toDouble();
}

CardEditorForm::CardEditorForm(session::FormContext& ctx, const QString& caption, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setWindowTitle(caption);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    codeField_ = new QLineEdit(this);
    codeField_->setObjectName(QStringLiteral("Edit1"));
    codeField_->installEventFilter(this);
    proposalLabel_ = new QLabel(this);
    proposalLabel_->setObjectName(QStringLiteral("proposal"));
}

// Starts from record_, so columns without a field pass through unchanged; the fields' present
// contents are laid over them, and a choice overrides a binding of the same column.
QVariantMap CardEditorForm::record() const {
    QVariantMap current = record_;
    for (const Binding& binding : bindings_) current.insert(binding.column, read(binding));
    for (const Choice& choice : choices_) current.insert(choice.column, readChoice(choice));
    return current;
}

void CardEditorForm::showRecord(const QVariantMap& record) {
    // Another record shown: the save whose commit went unanswered is no longer what the card holds.
    unanswered_.reset();
    record_ = record;
    for (Binding& binding : bindings_) write(binding, record.value(binding.column));
    for (const Choice& choice : choices_) writeChoice(choice, record.value(choice.column));
    // Read back from the fields rather than copied from the record: a field may return a value in
    // another form than it was given, and that alone must not make cancel() see a change.
    baseline_ = this->record();
}

// Leaves baseline_ alone, so a value set here counts as a change when cancel() compares. Every
// field bound to the column is written, and a column without a field is kept in record_.
void CardEditorForm::setValue(const QString& column, const QVariant& value) {
    record_.insert(column, value);
    for (Binding& binding : bindings_) {
        if (binding.column == column)
            write(binding, value);
    }
    if (const Choice* choice = choiceOf(column))
        writeChoice(*choice, value);
}

QVariant CardEditorForm::value(const QString& column) const {
    if (const Choice* choice = choiceOf(column))
        return readChoice(*choice);
    for (const Binding& binding : bindings_) {
        if (binding.column == column)
            return read(binding);
    }
    return record_.value(column);
}

QWidget* CardEditorForm::fieldOf(const QString& column) const {
    if (column == QLatin1String("KODU"))
        return codeField_;
    for (const Binding& binding : bindings_) {
        if (binding.column == column)
            return binding.field;
    }
    if (const Choice* choice = choiceOf(column))
        return choice->box;
    return nullptr;
}

void CardEditorForm::bind(const QString& column, QWidget* field, FieldKind kind) {
    if (field->objectName().isEmpty())
        field->setObjectName(column);
    bindings_.append({column, field, kind});
    limitToColumn(bindings_.last());
    if (auto* box = qobject_cast<ui::DateBox*>(field); box && kind == FieldKind::Date) {
        box->setEmptyAllowed(true);
        // The caption is looked up when a date is refused, not now, since the field need not be in
        // a layout yet when it is bound.
        box->setRefusal([this, box, column](const QString& typed) {
            ctx_.prompter().warning(invalidDateMessage(captionOf(box, column), typed));
        });
    }
}

void CardEditorForm::setRecordTable(const QString& table) {
    recordTable_ = table;
    for (const Binding& binding : bindings_) limitToColumn(binding);
}

// Needs setRecordTable() first: without a table it does nothing, and setting the table later does
// not repeat it for the code field.
void CardEditorForm::limitCodeToColumn(const QString& column) {
    if (!recordTable_.isEmpty() && ctx_.database() != nullptr)
        ui::limitTextLength(codeField_, db::columnWidth(*ctx_.database(), recordTable_, column));
}

void CardEditorForm::limitToColumn(const Binding& binding) {
    if (recordTable_.isEmpty() || binding.kind != FieldKind::Text || ctx_.database() == nullptr)
        return;
    ui::limitTextLength(binding.field, db::columnWidth(*ctx_.database(), recordTable_, binding.column));
}

void CardEditorForm::setDisplayMask(const QString& column, const QString& mask) {
    for (Binding& binding : bindings_) {
        if (binding.column != column || binding.kind != FieldKind::Number)
            continue;
        binding.mask = mask;
        binding.field->installEventFilter(this);
        write(binding, read(binding));
    }
}

// Shows the plain figure while the field is edited and the masked one otherwise. With 2.345 under
// a two-decimal mask, shownValue stays 2.345: entering replaces the text and shownText together,
// so on leaving, untouched text still matches, read() returns 2.345 and only the display is
// rounded.
void CardEditorForm::maskFocusChanged(Binding& binding, bool focused) {
    auto* edit = qobject_cast<QLineEdit*>(binding.field);
    if (!edit || edit->text().isEmpty())
        return;
    if (focused) {
        // Text that differs from shownText was typed and not taken up, for example a figure that
        // does not parse; it must not be overwritten.
        if (edit->isReadOnly() || edit->text() != binding.shownText)
            return;
        binding.shownText = format::formatFigure(binding.shownValue);
        edit->setText(binding.shownText);
        return;
    }
    const QVariant typed = read(binding);
    if (typed.typeId() == QMetaType::Double)
        write(binding, typed);
}

QAction* CardEditorForm::addCommand(const QString& caption, const QString& objectName,
                                    const QKeySequence& key, std::function<void()> run, bool withButton,
                                    bool available) {
    auto* action = new QAction(caption, this);
    action->setObjectName(objectName + QStringLiteral("Action"));
    // Kept as data and not set as a shortcut: keyPressEvent() looks the key up here, so it works
    // only for key presses that reach the card.
    action->setData(key);
    action->setEnabled(available);
    ui::connect(action, &QAction::triggered, this, [run] { run(); });
    addAction(action);
    if (withButton) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(objectName);
        button->setEnabled(available);
        ui::connect(button, &QPushButton::clicked, action, &QAction::trigger);
        buttons_.append(button);
    }
    return action;
}

// Both commands hold a copy of printed, since they run after this call has returned and the
// caller's object may be gone. They call row() and more() only when run, so the data are fetched
// anew each time.
void CardEditorForm::addPrintCommands(const QString& printCaption, const PrintedCard& printed) {
    addCommand(
        printCaption, QStringLiteral("Yazdir"), {},
        [this, printed] {
            if (printed.beforePrint && !printed.beforePrint())
                return;
            report::Report report;
            if (const report::Outcome loaded = report.load(printed.templateFile); !loaded) {
                ctx_.prompter().error(loaded.message);
                return;
            }
            const auto row = printed.row();
            report.setDataset(printed.dataset, row);
            for (const QString& alias : printed.aliases) report.setDataset(alias, row);
            if (printed.more)
                for (const auto& [name, dataset] : printed.more()) report.setDataset(name, dataset);
            report.prepare();
            report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
        },
        true);
    addCommand(
        QStringLiteral("Form Dizayn"), QStringLiteral("FormDizayn"), {},
        [this, printed] {
            report::DataSources data;
            const auto row = printed.row();
            data.add(printed.dataset, row);
            for (const QString& alias : printed.aliases) data.add(alias, row);
            if (printed.more)
                for (const auto& [name, dataset] : printed.more()) data.add(name, dataset);
            report_designer::openReportDesigner(ctx_, printed.templateFile, data, this,
                                                report_designer::DesignerMode::Modeless);
        },
        false);
}

void CardEditorForm::addStandardCommands() {
    // Only these three go into writingCommands_; Çıkış stays out so that a view-only card can
    // still be closed.
    writingCommands_.append(addCommand(
        QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true));
    writingCommands_.append(addCommand(
        QStringLiteral("Sil"), QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true));
    writingCommands_.append(addCommand(
        QStringLiteral("Vazgeç"), QStringLiteral("Vazgec"), {}, [this] { cancel(); }, true));
    addCommand(
        QStringLiteral("Çıkış"), QStringLiteral("Cikis"), Qt::Key_Escape,
        [this] {
            emit closedWithResult(true);
            close();
        },
        true);
}

// Works on the commands added so far, so call it after them; nothing here enables them again.
// Actions outside writingCommands_ stay usable from the menu or by key even where their button is
// disabled.
void CardEditorForm::setViewOnly(const QList<QWidget*>& areas) {
    for (QWidget* area : areas) area->setEnabled(false);
    for (QAction* action : writingCommands_) action->setEnabled(false);
    for (QPushButton* button : buttons_) {
        if (button->objectName() != QLatin1String("Cikis"))
            button->setEnabled(false);
    }
}

void CardEditorForm::focusColumn(const QString& column) {
    if (QWidget* field = fieldOf(column))
        field->setFocus();
}

void CardEditorForm::focusRefusedColumn(const QString& column) {
    if (column == QLatin1String("KODU"))
        codeField_->setFocus();
    else
        focusColumn(column);
}

// Undoes what loading a card did to the code field, which may be read-only after eventFilter()
// kept its code. loadedCode_ is emptied so that leaving the field with the same code typed again
// loads it again.
void CardEditorForm::resetCard(const QVariantMap& fresh) {
    showRecord(fresh);
    codeField_->setEnabled(true);
    codeField_->setReadOnly(false);
    codeField_->clear();
    loadedCode_.clear();
    refreshProposal();
    if (!codeHidden_)
        codeField_->setFocus();
}

void CardEditorForm::refreshProposal() {
    proposalLabel_->setText(proposedCode());
}

// The card changes only after read() has succeeded: a database error is told and leaves the shown
// record as it was. A row that does not exist is shown as an empty record, and shown() still runs,
// without a value, so the caller can tell the two apart.
void CardEditorForm::showStoredRecord(const std::function<std::optional<QVariantMap>()>& read,
                                      const std::function<void(const std::optional<QVariantMap>&)>& shown,
                                      const QString& nextColumn) {
    std::optional<QVariantMap> found;
    try {
        found = read();
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
        return;
    }
    showRecord(found.value_or(QVariantMap{}));
    if (shown)
        shown(found);
    // Enter (or a pick) goes on to the next field; a load on leaving the field leaves the focus where it
    // went.
    if (codeField_->hasFocus() && !nextColumn.isEmpty())
        focusColumn(nextColumn);
}

// Checks use before asking, so the user is not asked to confirm a delete that would be refused.
// remove() returns a message when it refuses and nothing when it has deleted; the card is emptied
// only then.
void CardEditorForm::deleteUnlessInUse(const GuardedDelete& steps) {
    const QString code = codeField()->text().trimmed();
    if (code.isEmpty()) {
        ctx().prompter().information(QStringLiteral("Ekranda Silinecek Bilgi Yok"));
        codeField()->setFocus();
        return;
    }
    try {
        if (steps.inUse(code)) {
            ctx().prompter().warning(steps.inUseMessage);
            return;
        }
        if (!session::confirmDelete(ctx().prompter(), session::Answer::No))
            return;
        if (const auto refusal = steps.remove(code)) {
            ctx().prompter().warning(*refusal);
            return;
        }
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
        return;
    }
    startEmpty();
}

// The first difference is enough: one question is asked and the loop ends whatever the answer, Yes
// closing the card and No leaving it as it is. Without a difference nothing is asked and the card
// stays open.
void CardEditorForm::cancel() {
    const QVariantMap now = record();
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        if (sameValue(it.value(), baseline_.value(it.key())))
            continue;
        if (ctx_.prompter().question(
                QStringLiteral("Yaptığınız Değişiklikler Kayıt edilmeyecek Eminmisiniz "),
                session::Answer::Yes | session::Answer::No, session::Answer::No,
                QStringLiteral("Dikkat")) == session::Answer::Yes)
            close();
        return;
    }
}

// settleUnansweredSave() is tested for having a value, not for true: false means there was nothing
// to find and the save goes on, while no value means the database could not be asked and the save
// stops.
void CardEditorForm::save() {
    if (!numberFieldsHoldNumbers())
        return;
    // A save whose commit went unanswered is looked for first: found, the card stands for the stored row and
    // its ordinary save below stores what it holds now over it (nothing changes when nothing was typed);
    // not found, the ordinary save stores the card once.
    if (!settleUnansweredSave())
        return;
    // The mark is taken before the write, so that tellSaveFailure() can remember which one this
    // save used.
    saveMark_ = db::saveMark();
    unlessStale([this] { saveCard(); });
}

// Remembers the save only when its outcome is unknown and it can be looked up, which takes
// savedRow_ and a mark other than 0. The copy of record() lets changedSinceUnanswered() tell later
// typing from what the card held then.
void CardEditorForm::tellSaveFailure(const db::DbError& error) {
    if (db::isCommitInDoubt(error) && savedRow_ && saveMark_ != 0)
        unanswered_ = UnansweredSave{saveMark_, record()};
    ctx_.prompter().error(error.message());
}

// Gives true when the unanswered save is found stored, false when there is none to look for or it
// is not found, and no value when the lookup itself fails.
std::optional<bool> CardEditorForm::settleUnansweredSave() {
    if (!unanswered_ || !savedRow_ || ctx_.database() == nullptr)
        return false;
    std::optional<QVariantMap> found;
    try {
        QVariantMap scope = savedRow_->scope;
        if (!savedRow_->companyColumn.isEmpty())
            scope.insert(savedRow_->companyColumn, ctx_.sirketBilgileri().SIRKOD);
        found = db::rowSavedWith(*ctx_.database(), savedRow_->table, scope, savedRow_->keyColumns,
                                 unanswered_->mark);
    } catch (const db::DbError& error) {
        // Still remembered: the next try reads it back again.
        ctx_.prompter().error(error.message());
        return std::nullopt;
    }
    // Cleared on both outcomes, found or not, so one unanswered save is settled once; the mark is
    // taken from the old value as it is cleared.
    const qlonglong mark = std::exchange(unanswered_, std::nullopt)->mark;
    if (!found)
        return false;
    ctx_.prompter().information(db::savedAlreadyMessage());
    // The card takes the mark as its change counter, so that loadedChangeCounter() gives the next
    // write the counter of the stored row and not the one from before the save.
    record_.insert(QString::fromLatin1(db::kChangeCounterColumn), mark);
    takeStoredRow(*found);
    return true;
}

// Uses setValue() and not showRecord(), which would blank the fields missing from key and drop
// what was typed since.
void CardEditorForm::takeStoredRow(const QVariantMap& key) {
    for (auto it = key.constBegin(); it != key.constEnd(); ++it) setValue(it.key(), it.value());
}

// Must be asked before settleUnansweredSave(), which may clear unanswered_ and write key values
// into the card; once it is cleared this returns false.
bool CardEditorForm::changedSinceUnanswered() const {
    if (!unanswered_)
        return false;
    const QVariantMap now = record();
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        if (!sameValue(it.value(), unanswered_->record.value(it.key())))
            return true;
    }
    return false;
}

void CardEditorForm::remove() {
    // A delete after a save whose commit went unanswered deletes the row that save stored, when it stands.
    if (!settleUnansweredSave())
        return;
    unlessStale([this] { deleteCard(); });
}

// Turns only StaleWindow into a warning; other exceptions pass on to the caller.
void CardEditorForm::unlessStale(const std::function<void()>& write) {
    try {
        write();
    } catch (const db::StaleWindow&) {
        ctx_.prompter().warning(db::staleWindowMessage(), QStringLiteral("Dikkat"));
    }
}

QVariant CardEditorForm::loadedChangeCounter() const {
    return record_.value(QString::fromLatin1(db::kChangeCounterColumn));
}

QString CardEditorForm::invalidNumberText(const QString&, const QString& caption, const QString& text) const {
    return invalidNumberMessage(caption, text);
}

// Relies on read() returning a string for text it could not turn into the binding's type; an empty
// field gives null and passes. It stops at the first such field, names it by its caption and
// brings it to the front.
bool CardEditorForm::numberFieldsHoldNumbers() {
    for (const Binding& binding : bindings_) {
        if (binding.kind == FieldKind::Text)
            continue;
        const QVariant value = read(binding);
        if (value.typeId() != QMetaType::QString)
            continue;
        const QString caption = captionOf(binding.field, binding.column);
        const QString text = value.toString();
        ctx_.prompter().warning(binding.kind == FieldKind::Date ? invalidDateMessage(caption, text)
                                : binding.kind == FieldKind::Time
                                    ? invalidTimeMessage(caption, text)
                                    : invalidNumberText(binding.column, caption, text));
        reveal(binding.field);
        return false;
    }
    return true;
}

// An exception must not travel through Qt's event loop, so the whole body is wrapped.
bool CardEditorForm::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == codeField_ && !codePickList_.isEmpty() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
        // codePicked_ runs before the load, so it sees the card as it was before the picked code
        // is loaded. F11 is used up even when the pick is given up.
        if (const auto row = ctx_.pickers().pick(codePickList_, {})) {
            codeField_->setText(row->value(QStringLiteral("KODU")).toString());
            if (codePicked_)
                codePicked_(*row);
            codeField_->setFocus();
            loadTypedCode();
        }
        return true;
    }
    if (fieldRuleEvent(watched, event))
        return true;
    if (watched == codeField_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (codeField_->text().isEmpty())
                codeField_->setText(proposalLabel_->text());
            if (!codeField_->text().isEmpty() && acceptsCode(codeField_->text())) {
                // Set before loadCode(): if the load moves the focus on, the focus-out handling
                // finds the code already loaded and does not load it a second time.
                loadedCode_ = codeField_->text();
                loadCode(loadedCode_);
            }
            return true;
        }
    }
    if (watched == codeField_ && event->type() == QEvent::FocusOut &&
        leavesCodeField(*static_cast<QFocusEvent*>(event))) {
        if (proposalOnLeave_ && codeField_->text().trimmed().isEmpty() && !codeField_->isReadOnly() &&
            codeField_->isEnabled())
            codeField_->setText(proposalLabel_->text());
        // False means acceptsCode() refused the code, so the user is sent back to it. Otherwise
        // the code may be locked, until resetCard() makes the field editable again.
        if (!loadOnLeave())
            codeField_->setFocus();
        else if (keepCodeOnLeave_ && !codeField_->text().trimmed().isEmpty())
            codeField_->setReadOnly(true);
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (Binding& binding : bindings_) {
            if (binding.field == watched && !binding.mask.isEmpty())
                maskFocusChanged(binding, event->type() == QEvent::FocusIn);
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// Leaving the code field with a code typed loads that card as Enter does, so a code on file is never saved
// as a second card. A loaded card's code is not loaded again (that would drop what was typed since).
bool CardEditorForm::loadOnLeave() {
    const QString code = codeField_->text();
    if (code.isEmpty() || codeField_->isReadOnly() || !codeField_->isEnabled() || code == loadedCode_)
        return true;
    if (!acceptsCode(code))
        return false;
    loadedCode_ = code;
    // Only Enter or a pick goes on from the code to the member's next field; a load by leaving keeps the
    // focus where the user put it, whatever field the member's load moves it to.
    const QPointer<QWidget> target = QApplication::focusWidget();
    loadCode(code);
    QWidget* now = QApplication::focusWidget();
    // The focus is put back only when the load moved it to some other field: a load that sends it
    // to the code field, opens a modal window, or leaves the target hidden or disabled is
    // respected.
    if (target && target != codeField_ && now != target && now != codeField_ &&
        !QApplication::activeModalWidget() && target->window() == window() && target->isVisible() &&
        target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
    return true;
}

void CardEditorForm::openRequestedCode(const QVariantMap* row, const QString& codeColumn) {
    if (!row || !row->contains(codeColumn))
        return;
    // Written without decimals or exponent: 1234567 stays 1234567 and does not become 1.23457e+06.
    codeField_->setText(QString::number(row->value(codeColumn).toDouble(), 'f', 0));
    loadTypedCode();
}

void CardEditorForm::askOnClose(std::function<bool()> filled) {
    filledOnClose_ = std::move(filled);
}

void CardEditorForm::leaveAsking() {
    // Set only for the length of close(), so that closeEvent() can tell leaving by command, where
    // an answer other than 1 or 2 keeps the card open, from closing the window, where it does not.
    leavingByCommand_ = true;
    close();
    leavingByCommand_ = false;
}

void CardEditorForm::closeEvent(QCloseEvent* event) try {
    // Closed after a save whose commit went unanswered: the user is told whether it stands. Stored and
    // nothing typed since, the card is stored as it stands and there is nothing to ask.
    if (unanswered_ && !askingOnClose_) {
        const bool changed = changedSinceUnanswered();
        const std::optional<bool> found = settleUnansweredSave();
        if (found.value_or(false) && !changed) {
            QWidget::closeEvent(event);
            return;
        }
    }
    if (filledOnClose_ && !askingOnClose_ && filledOnClose_()) {
        const auto answer = ctx_.pickers().pick(QStringLiteral("Tfrmdialog"), {});
        const int choice = answer ? answer->value(QStringLiteral("DialogResult")).toInt() : 3;
        // Should save() or remove() close the card, this flag keeps that inner closeEvent() from
        // asking again.
        askingOnClose_ = true;
        if (choice == 1)
            save();
        else if (choice == 2)
            remove();
        askingOnClose_ = false;
        if (choice != 1 && choice != 2 && leavingByCommand_) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

bool CardEditorForm::acceptsCode(const QString&) {
    return true;
}

bool CardEditorForm::acceptsWholeNumberCode(const QString& code) {
    // 12 passes; 12.5 is refused because trunc() makes it 12.
    if (const std::optional<double> number = format::parseNumber(code.trimmed());
        number && std::trunc(*number) == *number)
        return true;
    ctx().prompter().information(QStringLiteral("Kod Sayısal Olmalıdır"));
    return false;
}

// Three outcomes to tell apart: 0 for an empty field, the number typed, or no value after a
// warning, when the caller has no code to work with. A typed 0 looks the same as an empty field.
std::optional<double> CardEditorForm::typedCode(const QString& caption) {
    const QString typed = codeField_->text().trimmed();
    if (typed.isEmpty())
        return 0.0;
    if (const std::optional<double> number = format::parseNumber(typed))
        return number;
    ctx().prompter().warning(invalidNumberMessage(caption, typed));
    codeField_->setFocus();
    return std::nullopt;
}

void CardEditorForm::keyPressEvent(QKeyEvent* event) try {
    for (QAction* action : actions()) {
        const QKeySequence key = action->data().value<QKeySequence>();
        // Only the first key of the sequence counts, and only without modifiers, so Ctrl+F2 does
        // not save. A disabled command still uses up its key, which then does not reach a parent
        // widget.
        if (!key.isEmpty() && key[0].key() == event->key() && event->modifiers() == Qt::NoModifier) {
            if (action->isEnabled())
                action->trigger();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

// Null stands for an empty field, a converted value for text that parses, and the raw text for
// what does not, which numberFieldsHoldNumbers() looks for. A date box without a valid date gives
// null, so its bad text is left to the refusal set in bind().
QVariant CardEditorForm::read(const Binding& binding) const {
    if (auto* box = qobject_cast<ui::DateBox*>(binding.field))
        return box->date().isValid() ? QVariant(box->date()) : QVariant();
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(binding.field))
        text = edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(binding.field))
        text = combo->currentText();
    else if (auto* memo = qobject_cast<QTextEdit*>(binding.field))
        return memo->toPlainText().isEmpty() ? QVariant() : QVariant(memo->toPlainText());
    if (text.isEmpty())
        return {};
    if (binding.kind == FieldKind::Number) {
        // Untouched text returns the value it was made from, so saving does not round a stored
        // 2.345 to what the mask shows.
        if (!binding.shownText.isEmpty() && text == binding.shownText)
            return binding.shownValue;
        // A masked field takes no more decimals than its mask shows: a figure it would show otherwise than
        // typed stays text, which the save names with the field's message.
        const auto number = format::parseNumber(text, binding.mask);
        return number ? QVariant(*number) : QVariant(text);
    }
    if (binding.kind == FieldKind::Date) {
        // A masked field shows its separators while empty.
        if (QString(text).remove(QLatin1Char('.')).trimmed().isEmpty())
            return {};
        const std::optional<QDate> date = format::parseTypedDate(text);
        return date ? QVariant(*date) : QVariant(text);
    }
    if (binding.kind == FieldKind::Time) {
        if (QString(text).remove(QLatin1Char(':')).trimmed().isEmpty())
            return {};
        // The driver may hand a stored time over as text.
        const QTime stored = record_.value(binding.column).toTime();
        // A stored 08:30:15 is shown as 08:30; left untouched it is returned with its seconds, so
        // an ordinary save does not change it.
        if (stored.isValid() && text == stored.toString(QStringLiteral("HH:mm")))
            return stored;
        const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
        return time.isValid() ? QVariant(time) : QVariant(text);
    }
    return text;
}

void CardEditorForm::write(Binding& binding, const QVariant& value) {
    QString text;
    // The old shownText must go first: if the new value is null or no number, read() could
    // otherwise return the former figure for a matching text.
    binding.shownText.clear();
    if (!value.isNull() && binding.kind == FieldKind::Number) {
        const auto number = value.typeId() == QMetaType::QString ? format::parseNumber(value.toString())
                                                                 : std::optional(value.toDouble());
        // Text that is no number is shown as it is, so the save names it instead of storing 0.
        text = !number                  ? value.toString()
               : binding.mask.isEmpty() ? format::formatFigure(*number)
                                        : format::formatMask(*number, binding.mask);
        if (number) {
            binding.shownText = text;
            binding.shownValue = *number;
        }
    } else if (!value.isNull()) {
        text = binding.kind == FieldKind::Date   ? value.toDate().toString(QStringLiteral("dd.MM.yyyy"))
               : binding.kind == FieldKind::Time ? value.toTime().toString(QStringLiteral("HH:mm"))
                                                 : value.toString();
    }
    if (auto* box = qobject_cast<ui::DateBox*>(binding.field))
        box->setTypedText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(binding.field))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(binding.field))
        combo->setCurrentText(text);
    else if (auto* memo = qobject_cast<QTextEdit*>(binding.field))
        memo->setPlainText(text);
}

}  // namespace zitra::card_form
