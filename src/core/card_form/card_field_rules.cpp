// The field rules of the card frame: choices stored as values, key movement between fields, focus colouring
// and the fields that wait for a code.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include "card_form/card_editor_form.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/typed_capitals.h"

namespace zitra::card_form {

// Registers the combo box under its column; with no box passed in, one is made as a child of the
// form. The event filter is what lets fieldRuleEvent clear the box on Delete. `emptyValue` is what
// the column reads as while nothing is selected.
QComboBox* CardEditorForm::bindChoice(const QString& column, const QVariant& emptyValue, bool keepUnknown,
                                      QComboBox* box) {
    if (!box)
        box = new QComboBox(this);
    box->setObjectName(column);
    box->installEventFilter(this);
    choices_.append({column, box, emptyValue, keepUnknown});
    return box;
}

// Refills the list without losing the selection: the value is read before clear() drops the items
// and looked up again among the new ones. Signals stay blocked throughout, so listeners do not see
// the box pass through an empty state. An unknown column changes nothing.
void CardEditorForm::fillChoice(const QString& column,
                                const std::vector<std::pair<QVariant, QString>>& items) {
    const Choice* choice = choiceOf(column);
    if (!choice)
        return;
    const QVariant current = readChoice(*choice);
    const QSignalBlocker blocker(choice->box);
    choice->box->clear();
    for (const auto& [value, text] : items) choice->box->addItem(text, value);
    writeChoice(*choice, current);
}

// The result points into choices_ itself, so it must not be kept across a later bindChoice, whose
// append may move the entries.
const CardEditorForm::Choice* CardEditorForm::choiceOf(const QString& column) const {
    for (const Choice& choice : choices_) {
        if (choice.column == column)
            return &choice;
    }
    return nullptr;
}

QVariant CardEditorForm::readChoice(const Choice& choice) const {
    if (choice.box->currentIndex() < 0)
        return choice.emptyValue;
    return choice.box->currentData();
}

// Null and the choice's own empty value both deselect the box, which readChoice then gives back as
// emptyValue. Any other value selects the first item that matches it.
void CardEditorForm::writeChoice(const Choice& choice, const QVariant& value) {
    int index = -1;
    if (!value.isNull() && !sameValue(value, choice.emptyValue)) {
        for (int i = 0; i < choice.box->count() && index < 0; ++i) {
            const QVariant item = choice.box->itemData(i);
            // sameValue takes null and 0 for equal, so the texts must also be both empty or both
            // filled. A value of 0 ("0") therefore does not select an item whose data is null
            // ("").
            if (sameValue(item, value) && item.toString().isEmpty() == value.toString().isEmpty())
                index = i;
        }
        // A value the list lacks is added under its own text, so a stored value survives being
        // shown and read back. Without keepUnknown the box ends with no selection.
        if (index < 0 && choice.keepUnknown) {
            choice.box->addItem(value.toString(), value);
            index = choice.box->count() - 1;
        }
    }
    choice.box->setCurrentIndex(index);
}

// Steps of one widget are tried in the order they were added, and the first one for the pressed
// key wins.
void CardEditorForm::addFocusStep(QWidget* from, int key, QWidget* to) {
    from->installEventFilter(this);
    focusSteps_[from].append({key, to});
}

void CardEditorForm::colourOnFocus(const QList<QWidget*>& fields) {
    for (QWidget* field : fields) ui::showFocusInNavy(field);
}

void CardEditorForm::typeInUpperCase(const QList<QLineEdit*>& fields) {
    for (QLineEdit* edit : fields) ui::typeInCapitals(edit);
}

QString latinCapitals(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return upper;
}

void CardEditorForm::numberedWithoutCode() {
    codeHidden_ = true;
    codeField_->hide();
    codeField_->setFocusPolicy(Qt::NoFocus);
    proposalLabel_->hide();
}

ui::DateBox* CardEditorForm::dateField(const QString& column) {
    auto* box = new ui::DateBox(this);
    bind(column, box, FieldKind::Date);
    return box;
}

// The mask fixes the shape, not the range: "29:75" fits it as well as "12:30" does.
QLineEdit* CardEditorForm::timeField(const QString& column) {
    auto* edit = new QLineEdit(this);
    edit->setInputMask(QStringLiteral("99:99"));
    bind(column, edit, FieldKind::Time);
    return edit;
}

void CardEditorForm::capitalsOnLeave(const QList<QWidget*>& fields) {
    for (QWidget* field : fields) {
        field->installEventFilter(this);
        capitalsOnLeave_.append(field);
    }
}

void CardEditorForm::typeLatinCapitals(const QList<QLineEdit*>& fields) {
    for (QLineEdit* edit : fields) ui::typeInCapitals(edit, latinCapitals);
}

// The two lists act differently while the code is empty: one of `fields` is disabled when the
// focus reaches it, one of `backToCode` sends the focus to the code field.
void CardEditorForm::requireCodeFirst(const QList<QWidget*>& fields, const QList<QWidget*>& backToCode) {
    for (QWidget* field : fields + backToCode) field->installEventFilter(this);
    codeFirst_ += fields;
    backToCode_ += backToCode;
}

void CardEditorForm::enableCodeFirstFields() {
    for (QWidget* field : codeFirst_) field->setEnabled(true);
}

void CardEditorForm::pickCodeOnF11(const QString& pickListClass,
                                   std::function<void(const QVariantMap&)> picked) {
    codePickList_ = pickListClass;
    codePicked_ = std::move(picked);
}

void CardEditorForm::loadTypedCode() {
    const QString code = codeField()->text();
    if (!code.isEmpty() && !acceptsCode(code))
        return;
    // Set before loading, so anything loadCode triggers, such as a focus change, already finds
    // this code noted as loaded. A refused code leaves the old one in place; an empty code is
    // noted but loads nothing.
    loadedCode_ = code;
    if (!code.isEmpty())
        loadCode(code);
}

// A QTabWidget keeps its pages in an inner QStackedWidget, so the widget directly below such a
// stack is the page to select. The climb goes on to the window, which also brings forward the
// outer pages of nested tabs.
void CardEditorForm::showPageOf(QWidget* widget) {
    for (QWidget* child = widget; child && child->parentWidget(); child = child->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget())) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
        }
    }
}

// True means the event is used up; false lets the field handle it as usual. The focus rules return
// false even when they act, since the field still needs its own focus handling.
bool CardEditorForm::fieldRuleEvent(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QWidget*>(watched);
    if (!field)
        return false;
    if (event->type() == QEvent::FocusIn && codeFirst_.contains(field) && codeField()->text().isEmpty()) {
        field->setEnabled(false);
        return false;
    }
    if (event->type() == QEvent::FocusIn && backToCode_.contains(field) && codeField()->text().isEmpty()) {
        codeField()->setFocus();
        return false;
    }
    if (event->type() == QEvent::FocusOut && capitalsOnLeave_.contains(field)) {
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->setText(latinCapitals(edit->text()));
        else if (auto* memo = qobject_cast<QTextEdit*>(field))
            memo->setPlainText(latinCapitals(memo->toPlainText()));
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
        for (const Choice& choice : choices_) {
            if (choice.box == field) {
                choice.box->setCurrentIndex(-1);
                return true;
            }
        }
    }
    const auto steps = focusSteps_.constFind(field);
    if (steps == focusSteps_.constEnd())
        return false;
    for (const auto& [stepKey, target] : *steps) {
        // The keypad's Enter also follows a step registered for Return, so one registration serves
        // both keys.
        const bool enter = key == Qt::Key_Enter && stepKey == Qt::Key_Return;
        if (stepKey != key && !enter)
            continue;
        // Leaving runs the field's own rules (capitals, the status check) before the next one takes over.
        showPageOf(target);
        target->setFocus();
        return true;
    }
    return false;
}

}  // namespace zitra::card_form
