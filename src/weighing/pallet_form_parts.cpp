/*
 * Supplies the entry fields of the pallet windows and moves values between them and a
 * PalletRecord. PalletFields makes a line edit for a column and picks its kind from the ending of
 * the column name; show() and collect() sort the fields the same way, so a new kind has to be
 * handled in all three. Key handling is added from outside by event filters that restrict typing
 * to digits, move the focus or open a picker. Those filters are children of their field and go
 * with it. Qt asks the filter installed last first, so the order of installation decides which one
 * sees a key first.
 */
#include "weighing/pallet_form_parts.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>

#include "db/column_widths.h"
#include "format/date_text.h"
#include "format/figure_text.h"
#include "format/number_text.h"
#include "session/date_refusal.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/numeric_key_down_filter.h"
#include "ui/text_limit.h"

namespace zitra::weighing {

namespace {

// The table both pallet windows save their fields to.
const QString kPalletTable = QStringLiteral("kantargirispalet");

// A paste puts the clipboard's digits in at the caret, in their order, and skips every other character; a
// selection is not replaced, the digits go in at its start. The keys and the field's own menu paste alike.
void pasteDigits(QLineEdit* field) {
    // Read-only stops only the user's typing in a QLineEdit; insert() from code would still change
    // the text.
    if (field->isReadOnly())
        return;
    QString digits;
    for (QChar c : QGuiApplication::clipboard()->text()) {
        // Compared with the plain digits because QChar::isDigit() also accepts the digits of other
        // scripts.
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    if (digits.isEmpty())
        return;
    // insert() would replace a selection, so it is dropped first and the caret set to its start:
    // with "67" selected in "5678", pasting "AB-12 34" gives "51234678".
    const int caret = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    field->deselect();
    field->setCursorPosition(caret);
    field->insert(digits);
}

// Returning true keeps an event from the field, returning false lets the field handle it. The
// prompter is held by reference and has to outlive the field.
class DigitsFilter : public QObject {
  public:
    DigitsFilter(QLineEdit* field, session::Prompter& prompter) : QObject(field), prompter_(prompter) {}

    // The try block spans the whole function because an exception must not travel up through Qt's
    // event dispatch.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        auto* field = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::ContextMenu) {
            showMenu(field, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Tested before the modifiers below, which would pass Ctrl+V on to the field and let it
        // paste the text unfiltered.
        if (ui::NumericKeyDownFilter::isPasteKey(*key)) {
            pasteDigits(field);
            return true;
        }
        const QString text = key->text();
        // Keys that type nothing printable, such as Enter, Tab and the arrows, and Ctrl or Alt
        // combinations go through, so editing, shortcuts and focus moves keep working. After this
        // only typed characters remain: "7" reaches the field, "a" brings the message and is
        // dropped.
        if (text.isEmpty() || key->key() == Qt::Key_Backspace || !text[0].isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))
            return false;
        prompter_.information(QStringLiteral("Yalnızca sayısal değer girilebilir"));
        return true;
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    // The field's own menu, its paste taking the digits as the keys do.
    static void showMenu(QLineEdit* field, const QPoint& at) {
        QMenu* menu = field->createStandardContextMenu();
        // The caller owns a standard context menu, and popup() returns while it is still open, so
        // the menu has to delete itself on closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The line edit's own paste entry, found by its text in the language the program shows.
        const QString pasteText = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions()) {
            // Compared by its beginning, since the entry's text can carry the shortcut after the
            // caption.
            if (!action->text().startsWith(pasteText))
                continue;
            // The built-in paste is cut off first; otherwise one click would paste both the raw
            // text and its digits.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            ui::connect(action, &QAction::triggered, field, [field] { pasteDigits(field); });
            action->setObjectName(QStringLiteral("pasteDigits"));
        }
        menu->popup(at);
    }

    session::Prompter& prompter_;
};

// Moves the focus with Enter, Down and Up in a line edit but with Right and Left in a combo box,
// where Up and Down already change the chosen entry.
class KeyNavigator : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* field = static_cast<QWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool list = qobject_cast<QComboBox*>(field) != nullptr;
        const bool next = list ? key == Qt::Key_Right
                               : key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
        const bool previous = list ? key == Qt::Key_Left : key == Qt::Key_Up;
        if (!next && !previous)
            return false;
        QWidget* target = field;
        // Walks the focus chain, which is a ring through the window, past push buttons and
        // whatever is hidden, disabled or not reachable by Tab. Coming back to the starting field
        // ends the walk, so a window with no other candidate keeps the focus where it is instead
        // of looping forever.
        do {
            target = next ? target->nextInFocusChain() : target->previousInFocusChain();
        } while (target != field && (!(target->focusPolicy() & Qt::TabFocus) || !target->isEnabled() ||
                                     !target->isVisible() || qobject_cast<QPushButton*>(target)));
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    } catch (...) {
        return ui::toldHandlerError(true);
    }
};

class PickerTrigger : public QObject {
  public:
    PickerTrigger(QObject* parent, std::function<void()> pick) : QObject(parent), pick_(std::move(pick)) {}

    bool eventFilter(QObject* watched, QEvent* event) override try {
        // The key event cast depends on isOwnKeyRelease() having accepted the event, so that test
        // has to stay first.
        if ((ui::isOwnKeyRelease(watched, event) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) ||
            event->type() == QEvent::MouseButtonDblClick) {
            pick_();
            return true;
        }
        return false;
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    std::function<void()> pick_;
};

}  // namespace

void digitsOnly(QLineEdit* field, session::Prompter& prompter) {
    field->installEventFilter(new DigitsFilter(field, prompter));
}

void navigateWithKeys(QWidget* field) {
    field->installEventFilter(new KeyNavigator(field));
}

// `pick` is copied into both the filter and the button's handler, so what it captures must live as
// long as the field. The button is optional; with nullptr only F11 and the double click remain.
void attachPicker(QLineEdit* field, QPushButton* button, std::function<void()> pick) {
    field->setToolTip(kPickHint);
    field->installEventFilter(new PickerTrigger(field, pick));
    if (button)
        ui::connect(button, &QPushButton::clicked, field, [pick] { pick(); });
}

QPushButton* pickButton(const QString& objectName) {
    auto* button = new QPushButton(QStringLiteral("....."));
    button->setObjectName(objectName);
    // Without focus of its own, a click on the button leaves the focus in the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(40);
    return button;
}

QLabel* windowHeading(const QString& text) {
    auto* heading = new QLabel(text);
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

// Click and key run the same function, each with its own copy. The shortcut works from any field
// of the window and is a separate object, so disabling the button does not disable the key; an
// empty `key` gives a button without one.
QPushButton* commandButton(QWidget* owner, const QString& caption, const QString& objectName,
                           const QKeySequence& key, std::function<void()> run) {
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(objectName);
    button->setFocusPolicy(Qt::NoFocus);
    ui::connect(button, &QPushButton::clicked, owner, run);
    if (!key.isEmpty()) {
        auto* shortcut = new QShortcut(key, owner);
        shortcut->setContext(Qt::WindowShortcut);
        ui::connect(shortcut, &QShortcut::activated, owner, run);
    }
    return button;
}

QString fieldNumber(const QVariant& value) {
    // An empty string is not a null QVariant, hence the second test. Both leave the field blank,
    // whereas a stored 0 goes on and is shown as a figure.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return {};
    // A figure that arrives as text ("0.8") is shown as every figure is; text that is no figure as it is.
    const std::optional<double> number = format::numberIn(value);
    if (!number)
        return value.toString();
    return format::formatFigure(*number);
}

// Counterpart of fieldNumber(): blanks give a null value and not 0, " 12 " gives the number 12,
// and text that is no number comes back as typed, untrimmed, so the input is not lost.
QVariant fieldValue(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    if (const auto number = format::parseNumber(text.trimmed()))
        return *number;
    return text;
}

namespace {

// The name alone decides: GIRISTARIHI gets a date box, and a new date column must end the same way
// to be treated as one.
bool isDateColumn(const QString& column) {
    return column.endsWith(QLatin1String("TARIHI"));
}

}  // namespace

QLineEdit* PalletFields::add(const QString& column, QObject* filter, bool readOnly) {
    QLineEdit* edit = nullptr;
    if (isDateColumn(column)) {
        // A pallet not loaded yet has no loading date; a date typed that does not exist is refused as the
        // field is left, so what is stored is the date the field shows.
        auto* box = new ui::DateBox;
        box->setEmptyAllowed(true);
        box->clear();
        if (prompter_)
            session::tellRefusedDates(*prompter_, {box});
        edit = box;
    } else {
        edit = new QLineEdit;
    }
    edit->setObjectName(column);
    edit->setReadOnly(readOnly);
    // Taking the focus policy away also makes KeyNavigator step over the field, as it stops only
    // at widgets with Tab focus.
    if (readOnly)
        edit->setFocusPolicy(Qt::NoFocus);
    fields_.insert(column, edit);
    // Only plain text columns are held to the width of their database column; numbers, dates and
    // times are converted by collect() and not stored as typed.
    if (!numbers_.contains(column) && !isDateColumn(column) && !column.endsWith(QLatin1String("SAATI")))
        limitText(edit, column);
    navigateWithKeys(edit);
    // Installed after the navigator and therefore asked before it: a key this filter consumes does
    // not move the focus.
    if (filter)
        edit->installEventFilter(filter);
    return edit;
}

void PalletFields::limitText(QWidget* field, const QString& column) const {
    if (db_)
        ui::limitTextLength(field, db::columnWidth(*db_, kPalletTable, column));
}

// Overwrites every field, not only those the record has: a column it lacks yields an invalid
// QVariant, which leaves a text, number or time field blank, so nothing of the previously shown
// pallet stays there.
void PalletFields::show(const PalletRecord& record) const {
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        const QVariant value = record.value(it.key());
        if (auto* box = qobject_cast<ui::DateBox*>(it.value()))
            box->setDate(value.toDate());
        else if (it.key().endsWith(QLatin1String("SAATI")))
            it.value()->setText(value.toTime().isValid() ? format::formatTime(value.toTime()) : QString());
        else if (numbers_.contains(it.key()))
            it.value()->setText(fieldNumber(value));
        else
            it.value()->setText(value.toString());
    }
}

// Writes only the columns that have a field; whatever else the record holds, such as its change
// counter, stays as it was. Read-only fields are collected too. A blank date, time or number
// becomes null, while a blank text column becomes an empty string.
void PalletFields::collect(PalletRecord& record) const {
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        const QString text = it.value()->text();
        if (const auto* box = qobject_cast<const ui::DateBox*>(it.value())) {
            const QDate date = box->date();
            record.insert(it.key(), date.isValid() ? QVariant(date) : QVariant());
        } else if (it.key().endsWith(QLatin1String("SAATI"))) {
            const auto time = format::parseTime(text);
            record.insert(it.key(), time ? QVariant(*time) : QVariant());
        } else if (numbers_.contains(it.key())) {
            record.insert(it.key(), fieldValue(text));
        } else {
            record.insert(it.key(), text);
        }
    }
}

// Arranges widgets that exist already: the columns named here have to be added to `fields`
// beforehand, and the three picker buttons made by the caller. Each picker sits directly after the
// code field it fills.
ui::Form packedWeighingForm(const PalletFields& fields, const PackedWeighingButtons& buttons) {
    using namespace ui;
    return Form{"GİRİŞ KODU",
                fields["GIRISKODU"],
                br,
                "TARİH",
                fields["GIRISTARIHI"],
                br,
                "SAAT",
                fields["GIRISSAATI"],
                br,
                "PALETNO",
                fields["PALETNO"],
                br,
                "PARTİ NO",
                fields["PARTNO"],
                br,
                "BOY",
                fields["BOY"],
                br,
                "PARÇA SAYISI",
                fields["ADET"],
                br,
                "CARİ HESAP ",
                Row{fields["FIRKOD"], buttons.customer, fields["FIRMAADI"]},
                br,
                "STOK ADI",
                Row{fields["MALKODU"], buttons.product, fields["MALADI"]},
                br,
                "STOK ÇEŞİDİ/\nMARKA",
                Row{fields["CESIT"], buttons.brand},
                br,
                "BRÜT KG",
                fields["BURUT"],
                br,
                "DARA KG",
                fields["DARA"],
                br,
                "NET KG",
                fields["NET"]};
}

}  // namespace zitra::weighing
